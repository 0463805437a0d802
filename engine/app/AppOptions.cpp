/*
 * Turns command-line text into AppOptions. AddEngineOptions binds each option to a field, and the
 * two parsers double as validators, so malformed sizes and frame counts are refused with a message
 * while parsing. Both parsers write their outputs only on success, which leaves the defaults in
 * AppOptions intact otherwise.
 */
#include "engine/app/AppOptions.h"

#include <charconv>
#include <string_view>

namespace engine {
namespace {

// Both bounds are inclusive. The error message of --window-size repeats them as text, so a change
// here has to be made there too.
constexpr int kSmallestWindow = 64;
constexpr int kLargestWindow = 8192;

}  // namespace

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    // Both sides of the separator need at least one character: "x1024" fails on x == 0, and "768x"
    // on x + 1 = 4 reaching the size.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    const auto number = [](std::string_view digits, int& out) {
        // Five digits give at most 99999, so the sum below can't overflow an int. Leading zeros
        // count: "00768" passes, "000768" does not.
        if (digits.size() > 5) return false;
        out = 0;
        for (const char c : digits) {
            // Only the first separator splits the text, so in "100x200x300" the second part is
            // "200x300" and is refused here at its x.
            if (c < '0' || c > '9') return false;
            out = out * 10 + (c - '0');
        }
        return out >= kSmallestWindow && out <= kLargestWindow;
    };
    const std::string_view all(text);
    int w = 0, h = 0;
    // Parsing into locals first means that a good width with a bad height, as in "768x10", changes
    // neither output.
    if (!number(all.substr(0, x), w) || !number(all.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

bool ParseFrameCount(const std::string& text, int& frames) {
    // from_chars would accept a leading minus, so signs are refused beforehand. The -1 that means
    // "run until quit" can therefore come only from the default, not from the command line.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for int still consumes all its digits, so only the error code catches it;
    // with a 32-bit int, 2147483647 passes and 2147483648 fails.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    frames = value;
    return true;
}

// The options are bound by reference, so `options` has to outlive the parsing done through `cli`.
void AddEngineOptions(CLI::App& cli, AppOptions& options) {
    CLI::Option* headless =
        cli.add_flag("--headless", options.headless,
                     "Run without a window or audio device, stepping a fixed frame time");
    cli.add_option("--frames", options.frames, "Stop after N frames")
        ->check(
            [](const std::string& text) {
                // The value is dropped: a check only returns a message, where an empty string
                // means accepted, and CLI11 fills options.frames itself.
                int frames = 0;
                return ParseFrameCount(text, frames) ? std::string()
                                                     : "expected a whole number, 0 or more";
            },
            "N");
    cli.add_option("--seed", options.seed, "Seed of the game's random numbers");
    // An empty folder would put the settings store into whatever the working folder is.
    cli.add_option("--data-dir", options.dataDir,
                   "Folder of the settings store (default: $VOXA_DATA_DIR, else "
                   "$XDG_DATA_HOME/voxa, else ~/.local/share/voxa)")
        ->check(
            [](const std::string& text) {
                return text.empty() ? "expected the path of a folder, not an empty one"
                                    : std::string();
            },
            "DIR");
    cli.add_option("--assets", options.assetsDir,
                   "Mount this assets folder (or archive) in place of the shipped one");
    cli.add_option("--scene", options.scene, "Start in the named scene");
    cli.add_option("--font", options.fontPath,
                   "Font file of the texts, on disk or in the assets (VOXA/Fonts/...); default: "
                   "$VOXA_FONT, else WenQuanYi Micro Hei from "
                   "fonts-wqy-microhei");
    // Excluding the headless flag makes the parser refuse the two together, which is why that
    // option's pointer was kept above.
    cli.add_option("--screenshot", options.screenshot,
                   "Draw offscreen, without a display, and write the last frame to this PNG file "
                   "(one frame unless --frames says otherwise)")
        ->excludes(headless);
    // One argument fills three fields, so this uses a function instead of a bound variable.
    cli.add_option_function<std::string>(
           "--window-size",
           [&options](const std::string& text) {
               // The check below runs before this function, so the text is already known to parse.
               // Without the option the flag stays false and the size stays 540x1124.
               options.windowSizeGiven =
                   ParseWindowSize(text, options.windowWidth, options.windowHeight);
           },
           "Size of the window (and of a screenshot) as WIDTHxHEIGHT, default 540x1124; a "
           "headless run plays on a screen of this size whether it draws or not (default "
           "1080x2248, its pictures too)")
        ->check(
            [](const std::string& text) {
                int w = 0, h = 0;
                return ParseWindowSize(text, w, h)
                           ? std::string()
                           : "expected WIDTHxHEIGHT, each from 64 to 8192 (such as 768x1024)";
            },
            "WIDTHxHEIGHT");
    cli.add_option("--frame-report", options.frameReport,
                   "Write one JSON line per interval of the run into this file: frame time and "
                   "its logic, physics, UI and drawing costs (median, 99th percentile), resident "
                   "memory, the spawn pools, the warnings and errors so far");
    // PositiveNumber refuses 0 as well as negative values, so the command line can't set an empty
    // interval.
    cli.add_option("--report-every", options.reportEverySec,
                   "Seconds of the run between two lines of the frame report (default 60)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--trace-writes", options.traceWrites,
                   "Append a line `key<TAB>type<TAB>value` to this file after each write the "
                   "settings store has committed");
    cli.add_flag("--state", options.printState,
                 "On exit, print the game's state as one JSON object on standard output");
}

}  // namespace engine
