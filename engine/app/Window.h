#pragma once

#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace engine {

// The desktop window. Portrait and resizable; closing it asks the application to quit.
class Window {
public:
    // Opens a window, or answers null with the reason in `error` (no display, no video driver).
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                        std::string& error);
    ~Window();

    // Handles pending window events. Answers false once the window was closed.
    bool PumpEvents();
    bool HasFocus() const { return focused_; }
    // Shows the current frame (for now a plain clear; the renderer draws here later).
    void Present();
    SDL_Window* Native() const { return window_; }

private:
    explicit Window(SDL_Window* window) : window_(window) {}
    SDL_Window* window_;
    bool focused_ = true;
    bool open_ = true;
};

}  // namespace engine
