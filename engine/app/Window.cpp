#include "engine/app/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "engine/input/Input.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to its offscreen driver; a window nobody can see is only
    // wanted when asked for by name (SDL_VIDEODRIVER=offscreen, for screenshots).
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
        error = "no X11 or Wayland display is available";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    GLContext::RequestWindowAttributes();
    SDL_Window* window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<GLContext> context = GLContext::Create(window, error);
    if (!context) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The frame loop paces itself to the game's frame rate; the swap should not wait as well.
    SDL_GL_SetSwapInterval(0);
    return std::unique_ptr<Window>(new Window(window, std::move(context)));
}

Window::~Window() {
    context_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

bool Window::PumpEvents() {
    int widthPt = 0, heightPt = 0;
    SDL_GetWindowSize(window_, &widthPt, &heightPt);
    const glm::ivec2 drawable = DrawableSize();
    const float pixelsPerPoint =
        widthPt > 0 ? static_cast<float>(drawable.x) / static_cast<float>(widthPt) : 1.0f;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleSdlEvent(event, drawable.x, drawable.y, pixelsPerPoint);
        if (event.type == SDL_QUIT) open_ = false;
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) open_ = false;
        }
    }
    return open_;
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
