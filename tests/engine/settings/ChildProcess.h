#pragma once

#include <functional>

namespace voxa::test {

// Runs `body` in a forked copy of this process, for checks that change the process itself
// (its user, its file size limit). Returns the child's exit code, or minus the signal that
// ended it. Fork before any store exists: only the calling thread lives on in the child.
int RunInChild(const std::function<int()>& body);

}  // namespace voxa::test

// For use inside a child's body: reports a failed check on stderr and ends the body.
#define CHILD_CHECK(condition, code)                                                       \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "child check failed: %s (%s:%d)\n", #condition, __FILE__, \
                         __LINE__);                                                        \
            return code;                                                                   \
        }                                                                                  \
    } while (false)
