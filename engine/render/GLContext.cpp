/*
 * Opens a GL context by walking a table of API versions in order of preference and keeping the
 * first that SDL can make. Window attributes come first, then the window, then Create, which sets
 * the version attributes for each attempt and gathers SDL's error texts in case none succeeds. A
 * successful attempt is wrapped at once in an object that owns the context, and the libraries
 * loaded by then are pinned. The window is only pointed to, so it has to outlive the object.
 */
#include "engine/render/GLContext.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include "engine/render/DriverPinning.h"

namespace engine {
namespace {

// One row of the preference table: the API reported to callers and the SDL attributes that ask for
// it.
struct Attempt {
    GLApi api;
    int profile;
    int major;
    int minor;
};

#ifdef __ANDROID__
constexpr Attempt kAttempts[] = {{GLApi::Es30, SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
#else
constexpr Attempt kAttempts[] = {{GLApi::Desktop33, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
                                 {GLApi::Es30, SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
#endif

// A null answer becomes "?", because a std::string must not be built from a null pointer.
std::string GLString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "?";
}

}  // namespace

void GLContext::RequestWindowAttributes() {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

std::unique_ptr<GLContext> GLContext::Create(SDL_Window* window, std::string& error,
                                             std::optional<GLApi> only) {
    if (!window) {
        error = "no window";
        return nullptr;
    }
    std::string tried;
    for (const Attempt& a : kAttempts) {
        // With `only` set to Es30, the desktop row is skipped and leaves no text in `tried`.
        if (only && a.api != *only) continue;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        // SDL reads the attributes while creating the context, so they are set anew before each
        // attempt.
        if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
            // The constructor is private, which std::make_unique could not call.
            auto made = std::unique_ptr<GLContext>(new GLContext(window, context, a.api));
            KeepLoadedLibrariesUntilExit();  // the driver is loaded now
            spdlog::info("Render: OpenGL {}", made->Description());
            return made;
        }
        if (!tried.empty()) tried += "; ";
        tried += SDL_GetError();
    }
    // `tried` stays empty when `only` filtered out every row, for example Desktop33 on Android.
    error = tried.empty() ? "that OpenGL API is not tried on this platform"
                          : "no OpenGL 3.3 or ES 3.0 context: " + tried;
    return nullptr;
}

GLContext::GLContext(SDL_Window* window, void* context, GLApi api)
    : window_(window), context_(context), api_(api) {
    // glGetString answers for the current context, so this comes before the description is built.
    MakeCurrent();
    description_ = GLString(GL_VERSION) + " / " + GLString(GL_RENDERER);
}

GLContext::~GLContext() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

void GLContext::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

}  // namespace engine
