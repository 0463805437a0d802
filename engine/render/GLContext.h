#pragma once

#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace engine {

// Which OpenGL the context speaks; shaders are written once and get the matching prologue.
enum class GLApi {
    Desktop33,  // OpenGL 3.3 core profile
    Es30,       // OpenGL ES 3.0
};

// An OpenGL context on an SDL window, with its functions resolved through libepoxy. Desktop
// builds ask for 3.3 core first and fall back to ES 3.0; Android asks for ES 3.0 only.
class GLContext {
public:
    // Sets the framebuffer attributes (depth buffer, double buffering) a window needs for the
    // renderer; call before the window is created.
    static void RequestWindowAttributes();

    // Makes a context on `window` (created with SDL_WINDOW_OPENGL) and makes it current; null
    // with the reason in `error` when no context can be made. `only` restricts it to one API.
    static std::unique_ptr<GLContext> Create(SDL_Window* window, std::string& error,
                                             std::optional<GLApi> only = std::nullopt);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    GLApi Api() const { return api_; }
    // "4.5 (Core Profile) Mesa 22.3.6 / llvmpipe (LLVM 15.0.6, 256 bits)"
    const std::string& Description() const { return description_; }
    void MakeCurrent();
    SDL_Window* Window() const { return window_; }

private:
    GLContext(SDL_Window* window, void* context, GLApi api);

    SDL_Window* window_;
    void* context_;
    GLApi api_;
    std::string description_;
};

}  // namespace engine
