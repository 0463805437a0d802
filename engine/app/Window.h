#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/GLContext.h"

struct SDL_Window;

namespace engine {

// The desktop window with its OpenGL context. Portrait and resizable; closing it asks the
// application to quit.
class Window {
public:
    // Opens a window, or answers null with the reason in `error` (no display, no video driver,
    // no OpenGL 3.3 or ES 3.0 context).
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                        std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles pending window events. Answers false once the window was closed.
    bool PumpEvents();
    bool HasFocus() const { return focused_; }
    // Shows the frame the renderer drew.
    void Present();
    SDL_Window* Native() const { return window_; }
    GLContext& Context() { return *context_; }
    // The framebuffer's size in pixels (larger than the window's on high-density screens).
    glm::ivec2 DrawableSize() const;

private:
    Window(SDL_Window* window, std::unique_ptr<GLContext> context)
        : window_(window), context_(std::move(context)) {}
    SDL_Window* window_;
    std::unique_ptr<GLContext> context_;
    bool focused_ = true;
    bool open_ = true;
};

}  // namespace engine
