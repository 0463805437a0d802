#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What one line of a script asks for.
enum class ScriptVerb { Wait, Until, Click, Drag, Tap, KeyBack, Video, Shot, State, Set, Quit };

// One step of a script, with the line it came from. Only the fields its verb uses are set.
struct ScriptStep {
    int line = 0;
    ScriptVerb verb = ScriptVerb::Quit;
    double seconds = 0.0;  // wait; drag; until's timeout
    float dx = 0.0f;       // drag: pixels to the right
    bool yes = false;      // video
    std::string name;      // until: the state; click: the path; shot: the file; set: the key
    std::string value;     // set
};

// A script run by the --script option: steps taken one after another, some over several frames.
struct Script {
    std::string fileName;  // as given, for messages that name a line
    std::vector<ScriptStep> steps;
};

// How long `until` waits when the line gives no time.
inline constexpr double kUntilDefaultTimeoutSec = 10.0;

// Reads a script's text: one step a line; blank lines and lines starting with '#' are skipped.
// On the first line that is not a step, answers nothing with "FILE:LINE: reason" in `error`.
std::optional<Script> ParseScript(std::string_view text, std::string fileName, std::string& error);
// Reads and parses a script file; a file that cannot be read is an error too.
std::optional<Script> LoadScript(const std::filesystem::path& file, std::string& error);
