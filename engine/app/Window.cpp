#include "engine/app/Window.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <string_view>

#include "engine/app/Letterbox.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// A Wayland compositor is reached through a socket handed over, an absolute display path, or a
// display in $XDG_RUNTIME_DIR. With none of them, trying Wayland only makes its library print an
// error line of its own before ours.
bool WaylandReachable() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return set("WAYLAND_SOCKET") || set("XDG_RUNTIME_DIR") || (display && *display == '/');
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     std::string& error) {
    // A default only: SDL_VIDEODRIVER in the environment still decides.
    if (!WaylandReachable()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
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
    // Screenshots and tests draw as fast as they can; the windowed loop asks for vsync itself.
    SDL_GL_SetSwapInterval(0);
    return std::unique_ptr<Window>(new Window(window, std::move(context)));
}

Window::~Window() {
    framesInFlight_.reset();  // its fences go while the context lives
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
    const glm::ivec4 viewport = LetterboxViewport(drawable);
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event, drawable, viewport, pixelsPerPoint);
    return open_;
}

void Window::HandleEvent(const SDL_Event& event, glm::ivec2 drawable, glm::ivec4 viewport,
                         float pixelsPerPoint) {
    if (viewport.z > 0 && viewport.w > 0)
        HandleSdlEvent(PointerIntoViewport(event, drawable, viewport, pixelsPerPoint), viewport.z,
                       viewport.w, pixelsPerPoint);
    else
        HandleSdlEvent(event, drawable.x, drawable.y, pixelsPerPoint);
    switch (event.type) {
        case SDL_QUIT:
            open_ = false;
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) open_ = false;
            break;
        default:
            break;
    }
}

glm::ivec4 Window::Viewport() const {
    return LetterboxViewport(DrawableSize());
}

int Window::SetVsync(bool on) {
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        return 0;
    }
    // Adaptive vsync lets a late frame go out at once instead of waiting a whole refresh.
    if (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0) {
        spdlog::info("No vsync ({}): frames are paced by sleeping", SDL_GetError());
        SDL_GL_SetSwapInterval(0);
        return 0;
    }
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;  // the refresh rate is unknown; most displays run at 60 Hz
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ToggleFullscreen() {
    const Uint32 mode = IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, mode) != 0)
        spdlog::warn("Cannot switch to {}: {}", mode ? "full screen" : "a window", SDL_GetError());
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
    framesInFlight_->FramePresented();
}

}  // namespace engine
