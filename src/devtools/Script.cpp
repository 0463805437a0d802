/*
 * Turns script text into a list of steps, or into one error message that names the file and line.
 * LoadScript reads the file and hands its text to ParseScript, which cuts it into lines, takes the
 * verb off each and lets a LineReader fill a ScriptStep from the remaining words. Inside
 * LineReader an empty string means success and any other string is the reason for refusal. The
 * first refused line ends the parse, so a script is accepted whole or not at all.
 */
#include "devtools/Script.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Stripping '\r' as well lets files with Windows line ends parse like others.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    // Text of blanks alone must leave here, since substr would throw on a start of npos.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits off the first word of `rest`, leaving the rest of the line (trimmed) in `rest`.
std::string_view TakeWord(std::string_view& rest) {
    // With "drag 120 0.5" the answer is "drag" and `rest` becomes "120 0.5". On the last word
    // `rest` becomes empty, which is how the readers below notice missing or surplus words.
    rest = Trim(rest);
    const auto end = rest.find_first_of(" \t");
    const std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
    return word;
}

// A finite decimal number and nothing else.
std::optional<double> ReadNumber(std::string_view word) {
    // strtod converts nothing in an empty string and leaves `end` at its end, so without this
    // check an empty word would read as 0.
    if (word.empty()) return std::nullopt;
    // strtod needs a terminating null, which a view into the script's text does not have.
    const std::string text(word);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // "5s" fails because `end` stops at the 's', "1e999" because it is out of range, and "inf" or
    // "nan" because strtod accepts them but they are not finite.
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Reads the words after a verb into `step`; answers the reason when they do not fit the verb.
class LineReader {
public:
    LineReader(std::string_view rest, ScriptStep& step) : rest_(rest), step_(step) {}

    std::string Read(std::string_view verb) {
        if (verb == "wait") return Wait();
        if (verb == "until") return Until();
        if (verb == "click") return Click();
        if (verb == "drag") return Drag();
        if (verb == "tap") return Bare(ScriptVerb::Tap, verb);
        if (verb == "key") return Key();
        if (verb == "video") return Video();
        if (verb == "shot") return Shot();
        if (verb == "state") return Bare(ScriptVerb::State, verb);
        if (verb == "set") return Set();
        if (verb == "quit") return Bare(ScriptVerb::Quit, verb);
        return fmt::format("unknown verb '{}'", verb);
    }

private:
    // `out` is written only when the word is accepted; negative times are refused, zero is
    // allowed.
    std::string Seconds(std::string_view word, std::string_view what, double& out) {
        const std::optional<double> seconds = ReadNumber(word);
        if (!seconds || *seconds < 0.0)
            return fmt::format("{}: '{}' is not a number of seconds", what, word);
        out = *seconds;
        return {};
    }

    std::string Wait() {
        step_.verb = ScriptVerb::Wait;
        const std::string_view seconds = TakeWord(rest_);
        if (seconds.empty() || !rest_.empty()) return "wait takes one number: wait SECONDS";
        return Seconds(seconds, "wait", step_.seconds);
    }

    std::string Until() {
        step_.verb = ScriptVerb::Until;
        const std::string_view condition = TakeWord(rest_);
        const std::string_view timeout = TakeWord(rest_);
        constexpr std::string_view kPrefix = "state=";
        // "state=Playing" passes and gives the name "Playing"; a bare "state=" is refused because
        // nothing follows the prefix.
        if (!condition.starts_with(kPrefix) || condition.size() == kPrefix.size() || !rest_.empty())
            return "until takes a state and a time: until state=NAME [SECONDS]";
        step_.name = std::string(condition.substr(kPrefix.size()));
        // The default goes in first, and a time on the line then overwrites it.
        step_.seconds = kUntilDefaultTimeoutSec;
        return timeout.empty() ? std::string{} : Seconds(timeout, "until", step_.seconds);
    }

    std::string Click() {
        step_.verb = ScriptVerb::Click;
        step_.name = std::string(TakeWord(rest_));
        if (step_.name.empty() || !rest_.empty())
            return "click takes one path: click NAME or click PARENT/NAME";
        // Refuses "/Play", "Menu/" and "Menu//Play", so every part between slashes has a name.
        if (step_.name.front() == '/' || step_.name.back() == '/' ||
            step_.name.find("//") != std::string::npos)
            return fmt::format("click: '{}' has an empty name in its path", step_.name);
        return {};
    }

    std::string Drag() {
        step_.verb = ScriptVerb::Drag;
        const std::string_view dx = TakeWord(rest_);
        const std::string_view seconds = TakeWord(rest_);
        if (seconds.empty() || !rest_.empty()) return "drag takes two numbers: drag DX SECONDS";
        const std::optional<double> pixels = ReadNumber(dx);
        if (!pixels) return fmt::format("drag: '{}' is not a number of pixels", dx);
        // The sign is kept: a negative DX drags to the left.
        step_.dx = static_cast<float>(*pixels);
        return Seconds(seconds, "drag", step_.seconds);
    }

    std::string Key() {
        step_.verb = ScriptVerb::KeyBack;
        const std::string_view key = TakeWord(rest_);
        if (key != "back" || !rest_.empty()) return "key knows one key: key back";
        return {};
    }

    std::string Video() {
        step_.verb = ScriptVerb::Video;
        const std::string_view answer = TakeWord(rest_);
        if ((answer != "yes" && answer != "no") || !rest_.empty())
            return "video takes yes or no: video yes|no";
        step_.yes = answer == "yes";
        return {};
    }

    std::string Shot() {
        step_.verb = ScriptVerb::Shot;
        step_.name = std::string(rest_);  // a file name may hold spaces
        if (step_.name.empty()) return "shot takes a file: shot FILE";
        return {};
    }

    std::string Set() {
        step_.verb = ScriptVerb::Set;
        step_.name = std::string(TakeWord(rest_));
        step_.value = std::string(rest_);  // a string value may hold spaces
        if (step_.name.empty() || step_.value.empty())
            return "set takes a key and a value: set KEY VALUE";
        return {};
    }

    std::string Bare(ScriptVerb verb, std::string_view name) {
        step_.verb = verb;
        if (!rest_.empty()) return fmt::format("{} takes nothing after it", name);
        return {};
    }

    std::string_view rest_;
    ScriptStep& step_;
};

}  // namespace

// `error` is written only on failure. Empty text gives a script with no steps.
std::optional<Script> ParseScript(std::string_view text, std::string fileName, std::string& error) {
    Script script;
    script.fileName = std::move(fileName);
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // A newline at the very end leaves no text, so it does not count as one more line.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before the skip below, so blank and comment lines keep the numbers in messages
        // equal to those in the file.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;

        ScriptStep step;
        step.line = lineNumber;
        // Also shortens `line` to the words after the verb, which is what LineReader expects.
        const std::string_view verb = TakeWord(line);
        if (std::string reason = LineReader(line, step).Read(verb); !reason.empty()) {
            error = fmt::format("{}:{}: {}", script.fileName, lineNumber, reason);
            return std::nullopt;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

// An empty file is no error: copying nothing sets the fail bit of `text`, not of `in`, and the
// result is a script without steps.
std::optional<Script> LoadScript(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // Opening a directory succeeds on some platforms, hence the separate test; passing `ec` keeps
    // it from throwing.
    if (!in || std::filesystem::is_directory(file, ec)) {
        error = fmt::format("{}: cannot read the script", file.string());
        return std::nullopt;
    }
    return ParseScript(text.str(), file.string(), error);
}
