/*
 * Opens a hidden SDL window with a GL context and takes both down again, holding one count on
 * SDL's video subsystem while the object lives.
 */
#include "engine/render/OffscreenWindow.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

void PreferOffscreenVideoDriver() {
    // The final 0 keeps a value already in the environment. SDL reads the variable when video
    // starts, so this has to run before that.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

std::unique_ptr<OffscreenWindow> OffscreenWindow::Open(int width, int height, std::string& error,
                                                       std::optional<GLApi> only) {
    PreferOffscreenVideoDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Created only once the subsystem has started, so that the destructor's quit matches a
    // successful init.
    std::unique_ptr<OffscreenWindow> w(new OffscreenWindow);
    GLContext::RequestWindowAttributes();
    w->window_ =
        SDL_CreateWindow("VOXA offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w->window_) {
        error = SDL_GetError();
        return nullptr;  // the destructor gives the video subsystem back
    }
    w->context_ = GLContext::Create(w->window_, error, only);
    if (!w->context_) return nullptr;
    return w;
}

OffscreenWindow::~OffscreenWindow() {
    // The context goes before the window it was made on, and the subsystem last.
    context_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 OffscreenWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

}  // namespace engine
