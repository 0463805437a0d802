// The frame budget in play: the shipped game run headless in this process, a numbered level
// played by the bot from its start to its finish and an endless run of several minutes, each
// frame's logic, physics and UI cost measured by the engine and its heap allocations counted.
//
//   voxa_frame_budget [--level N] [--endless-minutes M] [--seed S]
//
// Goals: logic and physics under 0.33 ms a frame (median), no allocation in a steady frame (the
// first seconds of a run, while templates load and pools fill, are the warm-up and counted apart).
// Exit status 1 when a goal is missed.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/HeadlessGame.h"
#include "data/VOXA_DataManager.h"
#include "devtools/autoplay/Autoplay.h"
#include "engine/core/FrameCosts.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "player/VOXA_PlayerBall.h"
#include "tests/support/AllocationCounter.h"

namespace {

using GameMode = VOXA_GameController::GameMode;
using GameState = VOXA_GameController::GameState;

constexpr double kWarmUpSec = 3.0;
constexpr double kLogicAndPhysicsGoalMs = 0.33;

struct Frame {
    engine::FrameCosts costs;
    std::uint64_t allocations;
};

struct Run {
    std::string name;
    int warmUpFrames = 0;
    std::uint64_t warmUpAllocations = 0;
    std::vector<Frame> frames;  // after the warm-up
};

double Percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(q * values.size()))];
}

template <class Measure>
std::pair<double, double> Spread(const Run& run, Measure measure) {
    std::vector<double> values;
    values.reserve(run.frames.size());
    for (const Frame& f : run.frames)
        values.push_back(measure(f));
    return {Percentile(values, 0.5), Percentile(values, 0.99)};
}

// Plays until `done` says so or `limitSec` of game time have passed; frames after the warm-up are
// measured one by one.
template <class Done>
Run Play(voxa::bench::HeadlessGame& game, std::string name, double limitSec, Done done) {
    Run run;
    run.name = std::move(name);
    game.Engine().SetMeasuringCosts(true);
    run.frames.reserve(static_cast<std::size_t>(limitSec / voxa::bench::HeadlessGame::kFrameSec));
    const double start = game.Engine().GetTime().time;
    voxa::test::AllocationCounter counter;
    // With the allocation trace on, a line before each frame tells whose call stacks follow.
    const bool tracing = std::getenv("VOXA_ALLOCATION_TRACE") != nullptr;
    while (!done()) {
        const double played = game.Engine().GetTime().time - start;
        if (played > limitSec) break;
        if (tracing) {
            counter.Pause();
            std::fprintf(stderr, "frame %zu of %s%s\n",
                         static_cast<std::size_t>(run.warmUpFrames) + run.frames.size(),
                         run.name.c_str(), played < kWarmUpSec ? " (warm-up)" : "");
            counter.Resume();
        }
        const std::uint64_t before = counter.Count();
        game.Step();
        const std::uint64_t allocated = counter.Count() - before;
        if (played < kWarmUpSec) {
            ++run.warmUpFrames;
            run.warmUpAllocations += allocated;
        } else {
            run.frames.push_back({game.Engine().LastFrameCosts(), allocated});
        }
    }
    return run;
}

void StartRun(GameMode mode, int level, std::uint32_t seed) {
    VOXA_GameController* controller = VOXA_GameController::Instance();
    controller->CurrentGameMode = mode;
    if (mode == GameMode::Level) VOXA_DataManager::Instance()->SetCurrentLevelID(level);
    controller->OnRestartGame();
    engine::SceneObject::Create("Autoplay").AddComponent<Autoplay>().seed = seed;
}

bool Report(const Run& run) {
    const auto ms = [](double sec) { return sec * 1000.0; };
    const auto logic = Spread(run, [&](const Frame& f) { return ms(f.costs.logicSec); });
    const auto physics = Spread(run, [&](const Frame& f) { return ms(f.costs.physicsSec); });
    const auto ui = Spread(run, [&](const Frame& f) { return ms(f.costs.uiSec); });
    const auto both =
        Spread(run, [&](const Frame& f) { return ms(f.costs.logicSec + f.costs.physicsSec); });
    const auto allocations =
        Spread(run, [](const Frame& f) { return static_cast<double>(f.allocations); });
    std::uint64_t allocatingFrames = 0, total = 0;
    for (const Frame& f : run.frames) {
        allocatingFrames += f.allocations > 0 ? 1 : 0;
        total += f.allocations;
    }
    std::printf("%s: %zu frames measured after a %d-frame warm-up (%llu allocations in it)\n",
                run.name.c_str(), run.frames.size(), run.warmUpFrames,
                static_cast<unsigned long long>(run.warmUpAllocations));
    std::printf("  logic            median %.3f ms  p99 %.3f ms\n", logic.first, logic.second);
    std::printf("  physics          median %.3f ms  p99 %.3f ms\n", physics.first, physics.second);
    std::printf("  logic + physics  median %.3f ms  p99 %.3f ms  (goal: median under %.2f ms)\n",
                both.first, both.second, kLogicAndPhysicsGoalMs);
    std::printf("  ui               median %.3f ms  p99 %.3f ms\n", ui.first, ui.second);
    std::printf(
        "  heap allocations per frame: median %.0f, p99 %.0f; %llu frames of %zu "
        "allocated, %llu allocations in all (goal: none)\n",
        allocations.first, allocations.second, static_cast<unsigned long long>(allocatingFrames),
        run.frames.size(), static_cast<unsigned long long>(total));
    return both.first < kLogicAndPhysicsGoalMs && total == 0;
}

}  // namespace

int main(int argc, char** argv) {
    int level = 30;
    double endlessMinutes = 5.0;
    std::uint32_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--level")
            level = std::atoi(argv[i + 1]);
        else if (arg == "--endless-minutes")
            endlessMinutes = std::atof(argv[i + 1]);
        else if (arg == "--seed")
            seed = static_cast<std::uint32_t>(std::atoi(argv[i + 1]));
        else {
            std::fprintf(stderr,
                         "usage: voxa_frame_budget [--level N] [--endless-minutes M] "
                         "[--seed S]\n");
            return 2;
        }
    }
    spdlog::set_level(spdlog::level::err);
    engine::Random::Global().Seed(seed);
    voxa::bench::HeadlessGame game;
    if (!game.Start()) {
        std::fprintf(stderr, "voxa_frame_budget: the game did not start\n");
        return 2;
    }
    game.Step();
    game.Step();
    bool met = true;
    StartRun(GameMode::Level, level, seed);
    const auto passed = [] {
        const VOXA_GlobalManager* global = VOXA_GlobalManager::Instance();
        const VOXA_PlayerBall* ball = global ? global->playerScript.Get() : nullptr;
        return ball && ball->IsLevelPass();
    };
    met &= Report(Play(game, "level " + std::to_string(level) + " to its finish", 300.0, passed));
    engine::SceneObject* bot = engine::SceneObject::Find("Autoplay");
    if (bot) engine::DestroyImmediate(bot);
    StartRun(GameMode::Infinite, level, seed);
    met &= Report(Play(game, "an endless run", endlessMinutes * 60.0, [] { return false; }));
    return met ? 0 : 1;
}
