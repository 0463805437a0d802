#pragma once

#include <string>

namespace voxa::test {

// What a shell command printed on its standard output (its own redirections decide whether its
// errors are in it) and how it ended: its exit status, or -1 when it did not exit by itself.
struct CommandResult {
    int exitCode = -1;
    std::string out;
};

// Runs `command` through the shell and waits for it.
CommandResult RunCommand(const std::string& command);

}  // namespace voxa::test
