/*
 * Picks the folder of the settings store from environment variables, then the user's home, then
 * the working directory; it only builds the path and creates nothing.
 */
#include "engine/settings/DataDir.h"

#include <pwd.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

// A variable set to an empty string counts as unset.
const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::filesystem::path HomeDir() {
    if (const char* home = Variable("HOME")) return home;
    // The strings of the passwd entry live in this buffer, so the folder is returned as a path of
    // its own, made before the buffer goes.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DefaultDataDir() {
    if (const char* dir = Variable("VOXA_DATA_DIR")) return dir;
    // The XDG rules ignore a relative path here.
    if (const char* xdg = Variable("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "voxa";
    const std::filesystem::path home = HomeDir();
    if (!home.empty()) return home / ".local" / "share" / "voxa";
    spdlog::warn("No home folder known; the settings store goes to './voxa-data'");
    return "voxa-data";
}

}  // namespace engine
