// The frame budget in play: the shipped game run headless in this process, a numbered level
// played by the bot from its start to its finish and an endless run of several minutes, each
// frame's logic, physics and UI cost measured by the engine and its heap allocations counted.
//
//   voxa_frame_budget [--level N] [--endless-minutes M] [--seed S]
//
// Goals: logic and physics under 0.33 ms a frame (median), no allocation in a steady frame (the
// first seconds of a run, while templates load and pools fill, are the warm-up and counted apart;
// frames that build floors or change the screen are counted in the totals and shown apart).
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
#include "engine/physics/BulletBlockPool.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "player/VOXA_PlayerBall.h"
#include "tests/support/AllocationCounter.h"

namespace {

using GameMode = VOXA_GameController::GameMode;
using GameState = VOXA_GameController::GameState;

constexpr double kWarmUpSec = 3.0;
constexpr double kLogicAndPhysicsGoalMs = 0.33;

// A frame that builds floors (a level or an endless session) or changes the screen (the game
// state changes, the finish opens the result screen) is not a steady frame: its allocations are
// counted in the totals and shown apart.
enum class FrameKind { Steady, Build, ScreenChange };

const char* NameOf(FrameKind kind) {
    switch (kind) {
        case FrameKind::Build:
            return "a build";
        case FrameKind::ScreenChange:
            return "a screen change";
        case FrameKind::Steady:
            break;
    }
    return "steady";
}

struct Frame {
    engine::FrameCosts costs;
    std::uint64_t allocations;
    FrameKind kind;
};

// What tells a frame's kind: the floors under the platform and the game's state.
struct PlaySigns {
    std::size_t floors = 0;
    GameState state = GameState::Normal;
    bool passed = false;

    static PlaySigns Now() {
        PlaySigns signs;
        if (const engine::SceneObject* platform = engine::SceneObject::Find("Platform"))
            signs.floors = platform->GetTransform().Children().size();
        if (const VOXA_GameController* controller = VOXA_GameController::Instance())
            signs.state = controller->CurGameState();
        const VOXA_GlobalManager* global = VOXA_GlobalManager::Instance();
        const VOXA_PlayerBall* ball = global ? global->playerScript.Get() : nullptr;
        signs.passed = ball && ball->IsLevelPass();
        return signs;
    }

    FrameKind KindSince(const PlaySigns& before) const {
        if (state != before.state || passed != before.passed) return FrameKind::ScreenChange;
        if (floors > before.floors) return FrameKind::Build;
        return FrameKind::Steady;
    }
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
    PlaySigns signs = PlaySigns::Now();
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
        counter.Pause();
        const PlaySigns after = PlaySigns::Now();
        const FrameKind kind = after.KindSince(signs);
        signs = after;
        if (tracing && kind != FrameKind::Steady) std::fprintf(stderr, "was %s\n", NameOf(kind));
        if (played < kWarmUpSec) {
            ++run.warmUpFrames;
            run.warmUpAllocations += allocated;
        } else {
            run.frames.push_back({game.Engine().LastFrameCosts(), allocated, kind});
        }
        counter.Resume();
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
    // By kind: frames, those that allocated, allocations.
    struct Tally {
        std::uint64_t frames = 0, allocating = 0, allocations = 0;
    };
    Tally all, byKind[3];
    for (const Frame& f : run.frames)
        for (Tally* t : {&all, &byKind[static_cast<int>(f.kind)]}) {
            ++t->frames;
            t->allocating += f.allocations > 0 ? 1 : 0;
            t->allocations += f.allocations;
        }
    const Tally& steady = byKind[static_cast<int>(FrameKind::Steady)];
    std::printf("%s: %zu frames measured after a %d-frame warm-up (%llu allocations in it)\n",
                run.name.c_str(), run.frames.size(), run.warmUpFrames,
                static_cast<unsigned long long>(run.warmUpAllocations));
    std::printf("  logic            median %.3f ms  p99 %.3f ms\n", logic.first, logic.second);
    std::printf("  physics          median %.3f ms  p99 %.3f ms\n", physics.first, physics.second);
    std::printf("  logic + physics  median %.3f ms  p99 %.3f ms  (goal: median under %.2f ms)\n",
                both.first, both.second, kLogicAndPhysicsGoalMs);
    std::printf("  ui               median %.3f ms  p99 %.3f ms\n", ui.first, ui.second);
    const auto n = [](std::uint64_t v) { return static_cast<unsigned long long>(v); };
    std::printf(
        "  heap allocations per frame: median %.0f, p99 %.0f; %llu frames of %llu allocated, "
        "%llu allocations in all\n",
        allocations.first, allocations.second, n(all.allocating), n(all.frames),
        n(all.allocations));
    for (const FrameKind kind : {FrameKind::Build, FrameKind::ScreenChange}) {
        const Tally& t = byKind[static_cast<int>(kind)];
        if (t.frames > 0)
            std::printf("    of which %s: %llu frames, %llu allocated, %llu allocations\n",
                        NameOf(kind), n(t.frames), n(t.allocating), n(t.allocations));
    }
    std::printf("    steady frames: %llu, %llu allocated, %llu allocations (goal: none)\n",
                n(steady.frames), n(steady.allocating), n(steady.allocations));
    return both.first < kLogicAndPhysicsGoalMs && steady.allocations == 0;
}

// What Bullet's block pool held and had handed out at most at once, by block size: the figures
// a world's reservation is sized from.
void ReportBulletBlocks() {
    std::printf("Bullet's blocks (bytes: held, most in use at once):");
    for (const engine::BulletBlockUse& use : engine::BulletBlockUses())
        std::printf(" %zu: %zu, %zu;", use.blockBytes, use.held, use.mostInUse);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    int level = 30;
    double endlessMinutes = 5.0;
    std::uint32_t seed = 1;
    for (int i = 1; i < argc; i += 2) {
        const std::string arg = argv[i];
        const bool valued = i + 1 < argc;
        if (arg == "--level" && valued)
            level = std::atoi(argv[i + 1]);
        else if (arg == "--endless-minutes" && valued)
            endlessMinutes = std::atof(argv[i + 1]);
        else if (arg == "--seed" && valued)
            seed = static_cast<std::uint32_t>(std::atoi(argv[i + 1]));
        else {
            std::fprintf(stderr,
                         "usage: voxa_frame_budget [--level N] [--endless-minutes M] "
                         "[--seed S]\n"
                         "  VOXA_ALLOCATION_TRACE=1 prints the call stack of every allocation, "
                         "after a line naming its frame\n");
            return arg == "--help" ? 0 : 2;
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
    ReportBulletBlocks();
    return met ? 0 : 1;
}
