/*
 * Turns each setting write into one escaped text line and appends it to a file through a raw POSIX
 * descriptor. Open acquires the descriptor, the object owns it from then on, and the destructor
 * closes it. Note formats with LineOf, which passes keys and strings through Escaped so that a tab
 * or line break inside them can't be taken for a separator.
 */
#include "engine/settings/WriteJournal.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            // The backslash needs escaping too: otherwise a real tab and the two characters \t in
            // the text would come out the same.
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

WriteJournal::WriteJournal(std::filesystem::path file, int descriptor)
    : file_(std::move(file)), descriptor_(descriptor) {}

WriteJournal::~WriteJournal() {
    ::close(descriptor_);
}

std::unique_ptr<WriteJournal> WriteJournal::Open(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        spdlog::error("Write journal '{}' cannot be opened ({}); writes are not journaled",
                      file.string(), std::strerror(errno));
        return nullptr;
    }
    // The constructor is private, out of make_unique's reach, hence the plain new.
    return std::unique_ptr<WriteJournal>(new WriteJournal(file, descriptor));
}

// A key "volume" holding the float 0.5 becomes volume<TAB>float<TAB>0.5 and a newline.
std::string WriteJournal::LineOf(std::string_view key, const SettingValue& value) {
    std::string line = Escaped(key);
    if (const int* i = std::get_if<int>(&value))
        line += fmt::format("\tint\t{}", *i);
    else if (const float* f = std::get_if<float>(&value))
        line += fmt::format("\tfloat\t{:.9g}", *f);
    else
        line += "\tstring\t" + Escaped(std::get<std::string>(value));
    return line + '\n';
}

// One write call per line: O_APPEND places it whole at the end, and once the call returns the
// line is in the system's cache, which outlives the process.
void WriteJournal::Note(std::string_view key, const SettingValue& value) {
    const std::string line = LineOf(key, value);
    const ssize_t written = ::write(descriptor_, line.data(), line.size());
    // The flag never goes back to false, so a full disk gives one log entry instead of one per
    // write; later lines are still attempted.
    if (written == static_cast<ssize_t>(line.size()) || failureReported_) return;
    failureReported_ = true;
    spdlog::error("Write journal '{}': a line could not be written ({})", file_.string(),
                  written < 0 ? std::strerror(errno) : "short write");
}

}  // namespace engine
