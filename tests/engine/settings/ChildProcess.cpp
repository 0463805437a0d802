/*
 * Forks to run a callable and waits for it, reporting failures of the mechanism itself as -1000
 * for fork and -1001 for waitpid.
 */
#include "tests/engine/settings/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>

namespace voxa::test {

int RunInChild(const std::function<int()>& body) {
    // Output still buffered here would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1000;
    if (pid == 0) {
        int code = 99;
        try {
            code = body();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "child threw: %s\n", e.what());
        }
        std::fflush(nullptr);
        // _exit skips the exit handlers and static destructors inherited from the parent, and
        // stdio flushing with them, hence the flush just before.
        _exit(code);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1001;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace voxa::test
