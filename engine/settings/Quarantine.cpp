#include "engine/settings/Quarantine.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace engine {
namespace {

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return fmt::format("{:%Y%m%d-%H%M%S}", local);
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

std::filesystem::path FreeName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    std::filesystem::path candidate = base;
    for (int n = 2; Exists(candidate) || Exists(candidate.string() + "-wal"); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

}  // namespace

// SQLite keeps its log, index and journal beside a database; they travel with it.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::error_code& error) {
    const std::filesystem::path target = FreeName(file);
    std::vector<std::string> moved;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string from = file.string() + suffix;
        if (*suffix && !Exists(from)) continue;
        std::filesystem::rename(from, target.string() + suffix, error);
        if (!error) {
            moved.push_back(suffix);
            continue;
        }
        // A log left behind would be replayed into the fresh store, so all of it goes back.
        for (const std::string& done : moved) {
            std::error_code ignored;
            std::filesystem::rename(target.string() + done, file.string() + done, ignored);
        }
        return std::nullopt;
    }
    return target;
}

}  // namespace engine
