#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>

#include "devtools/ScriptRunner.h"

namespace engine {
class Application;
}

// The executable's --script option: the script that plays the run, if one is given.
class ScriptOption {
public:
    void AddTo(CLI::App& cli);

    // Lets the script given drive `app`; without one, does nothing. False, with the reason on
    // standard error, when the script cannot be read or has a line that is not a step.
    bool Drive(engine::Application& app, ScriptHooks hooks, bool stopAtEnd) const;

private:
    std::optional<std::filesystem::path> file_;
};
