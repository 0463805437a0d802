/*
 * Adds the --script option to the command line and, once that is parsed, loads the named script
 * and installs a ScriptRunner as the application's frame driver. AddTo has to come before the
 * parse and Drive after it.
 */
#include "devtools/ScriptOption.h"

#include <iostream>

#include "engine/app/Application.h"

void ScriptOption::AddTo(CLI::App& cli) {
    cli.add_option("--script", file_,
                   "Play the steps of a script, one a line: wait SECONDS, until state=NAME "
                   "[SECONDS], click PATH, drag DX SECONDS, tap, key back, video yes|no, "
                   "shot FILE, state, set KEY VALUE, quit. A step that cannot be done stops "
                   "the run with status 3; at its end the run stops unless --frames is given")
        ->check(CLI::ExistingFile);
}

// The script is parsed in full before `app` is touched, so a bad line leaves no driver installed.
bool ScriptOption::Drive(engine::Application& app, ScriptHooks hooks, bool stopAtEnd) const {
    if (!file_) return true;
    std::string error;
    std::optional<Script> script = LoadScript(*file_, error);
    if (!script) {
        std::cerr << "voxa: " << error << "\n";
        return false;
    }
    app.SetFrameDriver(
        std::make_unique<ScriptRunner>(std::move(*script), std::move(hooks), stopAtEnd));
    return true;
}
