#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>

#include "engine/render/OffscreenWindow.h"
#include "tests/support/Unavailable.h"

namespace voxa::test {

// Why this machine cannot make an OpenGL context for a hidden window, or empty when it can; the
// voxa executable's windowed runs need one just the same. Asked once, in a child process, so that
// the test process keeps its video subsystem and its environment as they were. Needs
// voxa::engine_render.
inline const std::string& WhyNoGlContext() {
    static const std::string reason = [] {
        int fds[2];
        if (pipe(fds) != 0) return std::string("no pipe for the GL probe");
        const pid_t child = fork();
        if (child < 0) return std::string("no process for the GL probe");
        if (child == 0) {
            close(fds[0]);
            std::string error;
            const bool made = engine::OffscreenWindow::Open(16, 16, error) != nullptr;
            if (!made) (void)!write(fds[1], error.data(), error.size());
            _exit(made ? 0 : 1);
        }
        close(fds[1]);
        std::string error;
        std::array<char, 512> buffer;
        for (ssize_t n; (n = read(fds[0], buffer.data(), buffer.size())) > 0;)
            error.append(buffer.data(), static_cast<std::size_t>(n));
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::string();
        return error.empty() ? std::string("the GL probe ended without a word") : error;
    }();
    return reason;
}

}  // namespace voxa::test

// Skips the current test (under CI=true: fails it) where no OpenGL context can be made.
#define VOXA_NEEDS_GL_CONTEXT()                                                                    \
    do {                                                                                           \
        if (const std::string& why = ::voxa::test::WhyNoGlContext(); !why.empty())                 \
            VOXA_SKIP_OR_FAIL("no OpenGL context can be made here, so voxa cannot draw: " << why); \
    } while (false)
