#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/GLContext.h"

struct SDL_Window;

namespace engine {

// A hidden window with a GL context of a fixed size, for rendering where nobody looks (tests,
// benchmarks). With no video driver chosen it uses SDL's offscreen driver (EGL), so it needs no
// display at all.
class OffscreenWindow {
public:
    // Null, with the reason in `error`, when no GL context can be made on this machine.
    static std::unique_ptr<OffscreenWindow> Open(int width, int height, std::string& error,
                                                 std::optional<GLApi> only = std::nullopt);
    ~OffscreenWindow();
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;

    GLContext& Context() { return *context_; }
    glm::ivec2 DrawableSize() const;
    SDL_Window* Native() const { return window_; }

private:
    OffscreenWindow() = default;

    SDL_Window* window_ = nullptr;
    std::unique_ptr<GLContext> context_;
};

// Chooses SDL's offscreen video driver unless the environment already names one.
void PreferOffscreenVideoDriver();

}  // namespace engine
