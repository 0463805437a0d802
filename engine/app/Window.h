#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/FramesInFlight.h"
#include "engine/render/GLContext.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// The desktop window with its OpenGL context. Portrait and resizable, high-density aware; closing
// it asks the application to quit and F11 switches between the window and the whole screen. The
// picture keeps a portrait shape: in a wider window it is centred between black bars, and the
// pointer is reported relative to the picture.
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
    // Shows the frame the renderer drew, once the frame before it is finished.
    void Present();
    // Asks the swap to wait for the display's refresh (adaptive where the driver has it). Answers
    // the refresh rate the swap now waits for, 0 when it does not (no vsync, or `on` false).
    int SetVsync(bool on);
    void ToggleFullscreen();
    bool IsFullscreen() const;
    SDL_Window* Native() const { return window_; }
    GLContext& Context() { return *context_; }
    // The framebuffer's size in pixels (larger than the window's on high-density screens).
    glm::ivec2 DrawableSize() const;
    // The part of the framebuffer the game draws into, (x, y, width, height) from the bottom-left.
    glm::ivec4 Viewport() const;

private:
    Window(SDL_Window* window, std::unique_ptr<GLContext> context)
        : window_(window),
          context_(std::move(context)),
          framesInFlight_(std::make_unique<FramesInFlight>()) {}
    void HandleEvent(const SDL_Event& event, glm::ivec2 drawable, glm::ivec4 viewport,
                     float pixelsPerPoint);
    SDL_Window* window_;
    std::unique_ptr<GLContext> context_;
    std::unique_ptr<FramesInFlight> framesInFlight_;
    bool focused_ = true;
    bool open_ = true;
};

}  // namespace engine
