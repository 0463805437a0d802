// The bot through every level: each numbered level of the shipped table, and the story level,
// played by the autoplay bot with the real ball in the real game, headless, for several seeds.
// A run that dies (or stalls) is tried again, up to a number of tries; the table says how each
// level went.
//
//   voxa_level_sweep [--levels A-B] [--story] [--seeds N] [--tries N] [--jobs N] [--markdown]
//
// Every (level, seed) runs in a child process of its own, since the game's managers are
// process-wide; the children run side by side. The exit status is 1 when a level failed every
// try for some seed.
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/HeadlessGame.h"
#include "data/VOXA_DataManager.h"
#include "devtools/autoplay/Autoplay.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/pool/SpawnPool.h"
#include "engine/pool/SpawnPools.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "level/LevelPools.h"
#include "player/VOXA_PlayerBall.h"
#include "ui/LevelUI.h"

namespace {

using GameMode = VOXA_GameController::GameMode;
using GameState = VOXA_GameController::GameState;

constexpr int kStoryLevel = 0;  // the story level's row in the table, for this tool only
constexpr double kTryLimitSec = 600.0;

struct Options {
    int firstLevel = 1;
    int lastLevel = 0;  // 0: to the table's last numbered level
    bool story = false;
    int seeds = 3;
    int tries = 3;
    int jobs = 0;  // 0: as many as the machine has cores
    bool markdown = false;
};

struct RunResult {
    int level = 0;
    int seed = 0;
    bool passed = false;
    int tries = 0;
    int floors = 0;
    double seconds = 0.0;  // game time of the try that passed (or of the last try)
    std::string reason;    // why the last failed try ended
};

// Numbered levels of the shipped table: the rows of game mode 0.
int NumberedLevelCount() {
    std::ifstream table(std::string(VOXA_ASSETS_DIR) + "/VOXA/Level.csv");
    std::string line;
    int count = 0;
    for (int row = 0; std::getline(table, line); ++row) {
        if (row < 3) continue;  // title, names, types
        const std::size_t comma = line.find(',');
        if (comma != std::string::npos && line.compare(comma + 1, 2, "0,") == 0) ++count;
    }
    return count;
}

int FloorsOfTheRun() {
    const engine::SpawnPool* floors = engine::SpawnPools::Find(LevelPools::kFloors);
    const int standing = floors ? static_cast<int>(floors->SpawnedCount()) : 0;
    const VOXA_DataManager* data = VOXA_DataManager::Instance();
    return standing + (data ? data->CurrentBlockCount : 0);
}

bool ReviveOffered(VOXA_GameController& controller) {
    const LevelUI* hud = controller.LevelHud();
    return hud && hud->revivePanel && hud->revivePanel->ActiveInHierarchy();
}

// One try from the start of the level until the ball reaches the finish, or dies: a revive
// offer (the game pauses itself), the end of the game without a pass, or no end in sight.
bool PlayTry(voxa::bench::HeadlessGame& game, RunResult& result) {
    VOXA_GameController* controller = VOXA_GameController::Instance();
    controller->OnRestartGame();
    result.floors = FloorsOfTheRun();
    const double start = game.Engine().GetTime().time;
    for (;;) {
        game.Step();
        result.seconds = game.Engine().GetTime().time - start;
        const VOXA_GlobalManager* global = VOXA_GlobalManager::Instance();
        const VOXA_PlayerBall* ball = global ? global->playerScript.Get() : nullptr;
        if (ball && ball->IsLevelPass()) return true;
        const GameState state = controller->CurGameState();
        // The game also pauses itself for two seconds to announce a skin just earned.
        if (state == GameState::Pause && ReviveOffered(*controller)) {
            result.reason = "died (revive offered)";
            return false;
        }
        if (state == GameState::End) {
            result.reason = "died";
            return false;
        }
        if (result.seconds > kTryLimitSec) {
            result.reason = "no end after 600 s";
            return false;
        }
    }
}

RunResult PlayLevel(int level, int seed, int tries) {
    spdlog::set_level(spdlog::level::err);
    RunResult result;
    result.level = level;
    result.seed = seed;
    engine::Random::Global().Seed(static_cast<std::uint32_t>(seed));
    voxa::bench::HeadlessGame game;
    if (!game.Start()) {
        result.reason = "the game did not start";
        return result;
    }
    VOXA_GameController* controller = VOXA_GameController::Instance();
    controller->CurrentGameMode = level == kStoryLevel ? GameMode::Story : GameMode::Level;
    if (level != kStoryLevel) VOXA_DataManager::Instance()->SetCurrentLevelID(level);
    // The menu's first frame puts the controller back to the menu; the run starts after it.
    game.Step();
    game.Step();
    engine::SceneObject::Create("Autoplay").AddComponent<Autoplay>().seed =
        static_cast<std::uint32_t>(seed);
    for (result.tries = 1; result.tries <= tries; ++result.tries) {
        if (PlayTry(game, result)) {
            result.passed = true;
            return result;
        }
    }
    result.tries = tries;
    return result;
}

std::string Encode(const RunResult& r) {
    return fmt::format("{} {} {} {} {} {:.2f} {}\n", r.level, r.seed, r.passed ? 1 : 0, r.tries,
                       r.floors, r.seconds, r.reason.empty() ? "-" : r.reason);
}

std::optional<RunResult> Decode(const std::string& text) {
    std::istringstream in(text);
    RunResult r;
    int passed = 0;
    if (!(in >> r.level >> r.seed >> passed >> r.tries >> r.floors >> r.seconds)) return {};
    r.passed = passed != 0;
    std::getline(in >> std::ws, r.reason);
    if (r.reason == "-") r.reason.clear();
    return r;
}

struct Child {
    pid_t pid;
    int out;
    int level;
    int seed;
};

Child Launch(int level, int seed, int tries) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) std::exit(2);
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        const std::string line = Encode(PlayLevel(level, seed, tries));
        (void)!write(pipeEnds[1], line.data(), line.size());
        _exit(0);
    }
    close(pipeEnds[1]);
    return {pid, pipeEnds[0], level, seed};
}

RunResult Collect(const Child& child) {
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(child.out, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(child.out);
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (std::optional<RunResult> result = Decode(text)) return *result;
    RunResult crashed;
    crashed.level = child.level;
    crashed.seed = child.seed;
    crashed.reason = WIFSIGNALED(status) ? fmt::format("crashed (signal {})", WTERMSIG(status))
                                         : fmt::format("exited with {}", WEXITSTATUS(status));
    return crashed;
}

std::vector<RunResult> RunAll(const std::vector<std::pair<int, int>>& runs, const Options& o) {
    const int jobs =
        o.jobs > 0 ? o.jobs : std::max(1, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
    std::vector<RunResult> results;
    std::vector<Child> running;
    std::size_t next = 0;
    while (next < runs.size() || !running.empty()) {
        while (next < runs.size() && static_cast<int>(running.size()) < jobs) {
            running.push_back(Launch(runs[next].first, runs[next].second, o.tries));
            ++next;
        }
        results.push_back(Collect(running.front()));
        running.erase(running.begin());
    }
    return results;
}

std::string LevelName(int level) {
    return level == kStoryLevel ? "story" : std::to_string(level);
}

// One row a level: passed for every seed, the tries each seed took, floors, seconds per seed.
int PrintTable(std::vector<RunResult> results, const Options& o) {
    std::map<int, std::vector<RunResult>> byLevel;
    for (const RunResult& r : results)
        byLevel[r.level == kStoryLevel ? 1 << 20 : r.level].push_back(r);
    if (o.markdown)
        std::printf(
            "| level | passed | tries | floors | time (s) |\n| --- | --- | --- | --- | --- |\n");
    else
        std::printf("%-6s %-7s %-10s %-7s %s\n", "level", "passed", "tries", "floors", "time (s)");
    int failedLevels = 0;
    for (auto& [key, runs] : byLevel) {
        std::sort(runs.begin(), runs.end(),
                  [](const RunResult& a, const RunResult& b) { return a.seed < b.seed; });
        int passed = 0;
        std::string tries, floors, seconds, reasons;
        for (const RunResult& r : runs) {
            passed += r.passed ? 1 : 0;
            const char* sep = tries.empty() ? "" : "/";
            tries += sep + std::to_string(r.tries);
            floors += (floors.empty() ? "" : "/") + std::to_string(r.floors);
            seconds += fmt::format("{}{:.0f}", sep, r.seconds);
            if (!r.passed) reasons += fmt::format(" seed {}: {};", r.seed, r.reason);
        }
        if (passed < static_cast<int>(runs.size())) ++failedLevels;
        const std::string ratio = fmt::format("{}/{}", passed, runs.size());
        const std::string level = LevelName(runs.front().level);
        if (o.markdown)
            std::printf("| %s | %s | %s | %s | %s |\n", level.c_str(), ratio.c_str(), tries.c_str(),
                        floors.c_str(), seconds.c_str());
        else
            std::printf("%-6s %-7s %-10s %-7s %s%s\n", level.c_str(), ratio.c_str(), tries.c_str(),
                        floors.c_str(), seconds.c_str(), reasons.c_str());
    }
    std::printf("%d of %zu levels passed for every seed within %d tries\n",
                static_cast<int>(byLevel.size()) - failedLevels, byLevel.size(), o.tries);
    return failedLevels == 0 ? 0 : 1;
}

bool ParseRange(const std::string& text, Options& o) {
    const std::size_t dash = text.find('-');
    o.firstLevel = std::atoi(text.substr(0, dash).c_str());
    o.lastLevel = dash == std::string::npos ? o.firstLevel : std::atoi(text.c_str() + dash + 1);
    return o.firstLevel >= 1 && o.lastLevel >= o.firstLevel;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--story")
            o.story = true;
        else if (arg == "--markdown")
            o.markdown = true;
        else if (arg == "--levels" && hasValue) {
            if (!ParseRange(argv[++i], o)) return {};
        } else if (arg == "--no-levels")
            o.lastLevel = -1;
        else if (arg == "--seeds" && hasValue)
            o.seeds = std::atoi(argv[++i]);
        else if (arg == "--tries" && hasValue)
            o.tries = std::atoi(argv[++i]);
        else if (arg == "--jobs" && hasValue)
            o.jobs = std::atoi(argv[++i]);
        else
            return {};
    }
    if (o.seeds < 1 || o.tries < 1) return {};
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: voxa_level_sweep [--levels A-B | --no-levels] [--story] [--seeds N] "
                     "[--tries N] [--jobs N] [--markdown]\n");
        return 2;
    }
    const int last = options->lastLevel == 0 ? NumberedLevelCount() : options->lastLevel;
    std::vector<std::pair<int, int>> runs;
    for (int level = options->firstLevel; level <= last; ++level)
        for (int seed = 1; seed <= options->seeds; ++seed)
            runs.emplace_back(level, seed);
    if (options->story)
        for (int seed = 1; seed <= options->seeds; ++seed)
            runs.emplace_back(kStoryLevel, seed);
    if (runs.empty()) {
        std::fprintf(stderr, "voxa_level_sweep: no level to play\n");
        return 2;
    }
    return PrintTable(RunAll(runs, *options), *options);
}
