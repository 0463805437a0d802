#pragma once

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"

namespace voxa::test {

// A script played by the voxa executable headless on a fresh data folder: the exit status and
// the `game` sections that its `state` steps printed.
struct ScriptRun {
    int exitCode = -1;
    std::vector<nlohmann::json> states;
};

// `executable` and `scriptPath` are given as the build names them; `arguments` are voxa's
// further options (such as "--mode level --level 5").
inline ScriptRun PlayScript(const std::string& executable, const std::string& scriptPath,
                            const std::string& arguments = "") {
    TempDir dir;
    const CommandResult ran =
        RunCommand(executable + " --headless --script " + scriptPath + " --data-dir " +
                   (dir.Path() / "data").string() + " " + arguments + " 2>/dev/null");
    ScriptRun run;
    run.exitCode = ran.exitCode;
    std::istringstream lines(ran.out);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json state = nlohmann::json::parse(line, nullptr, false);
        if (state.is_object() && state.contains("game")) run.states.push_back(state["game"]);
    }
    return run;
}

// Whether a `game` section names `screen` among the screens showing.
inline bool Shows(const nlohmann::json& game, const char* screen) {
    for (const auto& shown : game["screens"])
        if (shown == screen) return true;
    return false;
}

}  // namespace voxa::test
