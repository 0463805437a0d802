// A frame of play allocates nothing once the run has settled: the game started as a player starts
// it (the logo, then the game scene), a run begun from the menu, the ball bouncing on the top
// floor, its landings inside the counted frames; and the bot playing down levels and endless runs,
// floors breaking and going back to their pools inside the counted frames; and the level rows read
// again into the layout the endless mode keeps for its sessions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/GameDataTables.h"
#include "data/Level.h"
#include "data/SettingsKeys.h"
#include "data/VOXA_DataManager.h"
#include "devtools/autoplay/Autoplay.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/SpawnPool.h"
#include "engine/pool/SpawnPools.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Template.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "framework/VOXA_WObjectPool.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "level/AnimResetter.h"
#include "level/FloorCtrl.h"
#include "level/Ground.h"
#include "level/LevelLayout.h"
#include "level/LevelPools.h"
#include "level/VOXA_TerrainManager.h"
#include "platform/DesktopSdkHost.h"
#include "player/VOXA_PlayerBall.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/SteadyFrames.h"
#include "ui/LevelUI.h"

using GameMode = VOXA_GameController::GameMode;
using GameState = VOXA_GameController::GameState;

namespace {

// Frames for the pools, caches and contact lists to reach their size (the ball lands a few
// times), then the frames counted (the ball lands every 40-odd frames).
constexpr int kWarmUpFrames = 300;
constexpr int kCountedFrames = 300;
// The logo's animation and the start-up of the game scene, in seconds at most.
constexpr double kStartUpSec = 10.0;

// The live particles of the active effects made from `effect`.
std::size_t LiveParticles(const engine::Template& effect) {
    const std::string& name = effect.Root().Name();
    std::size_t live = 0;
    engine::SceneObject::FindActiveAnywhere([&](const engine::SceneObject& o) {
        if (o.Name().starts_with(name))
            for (const auto* particles : o.GetComponents<engine::ParticleSystem>())
                live += particles->Particles().size();
        return false;
    });
    return live;
}

class SteadyPlayFrameTest : public testing::TestWithParam<GameMode> {
protected:
    void SetUp() override {
        voxa::test::GameFlowWorld::StoreReturningPlayer();
        game.Load("LogoScene");
        ASSERT_TRUE(game.RunUntilGameStarted(kStartUpSec)) << "the logo never led to the game";
        VOXA_GameController* controller = VOXA_GameController::Instance();
        ASSERT_NE(controller, nullptr);
        controller->CurrentGameMode = GetParam();
        controller->OnRestartGame();
        ASSERT_EQ(controller->CurGameState(), GameState::Playing);
        game.Sdk().FlushAnswers();
    }

    voxa::test::GameFlowWorld game;
};

TEST_P(SteadyPlayFrameTest, ABouncingBallAllocatesNothingInAFrameLandingsIncluded) {
    const VOXA_GlobalManager* global = VOXA_GlobalManager::Instance();
    ASSERT_TRUE(global && global->playerGO);
    const auto* body = global->playerGO->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    const VOXA_DataManager* data = VOXA_DataManager::Instance();
    ASSERT_TRUE(data && data->CurrentBallSplash && data->CurrentBallBloodBlock);
    std::vector<float> upward(kCountedFrames, 0.0f);
    std::vector<std::size_t> splashing(kCountedFrames, 0);
    std::vector<std::size_t> splatting(kCountedFrames, 0);
    const voxa::test::FrameAllocations heap = voxa::test::AllocationsInSteadyFrames(
        game.World(), kWarmUpFrames, kCountedFrames, [&](int frame) {
            const auto f = static_cast<std::size_t>(frame);
            upward[f] = body->Velocity().y;
            splashing[f] = LiveParticles(*data->CurrentBallSplash);
            splatting[f] = LiveParticles(*data->CurrentBallBloodBlock);
        });

    // A landing turns the fall into the full bounce upward: the count covers landings.
    int landings = 0;
    for (int frame = 1; frame + 2 < kCountedFrames; ++frame) {
        if (upward[frame - 1] > 0.0f || upward[frame] <= 0.0f) continue;
        ++landings;
        // Every landing splashes and splats anew, the effects played again, not cloned.
        const auto soon = static_cast<std::size_t>(frame + 2);
        EXPECT_GT(splashing[soon], 0u) << "no splash after the landing in frame " << frame;
        EXPECT_GT(splatting[soon], 0u) << "no splat after the landing in frame " << frame;
    }
    ASSERT_GE(landings, 3) << "the ball did not keep bouncing";
    EXPECT_EQ(VOXA_GameController::Instance()->CurGameState(), GameState::Playing);
    EXPECT_EQ(heap.count, 0u) << heap;
    EXPECT_EQ(game.UnexpectedErrors(), 0);
}

// The diamond box flies in over the HUD from time to time: its flight, started inside the
// counted stretch, takes no heap memory.
TEST_P(SteadyPlayFrameTest, TheDiamondBoxFlyingInAllocatesNothing) {
    const VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
    ASSERT_TRUE(resources && resources->levelUIGO);
    LevelUI* hud = resources->levelUIGO->GetComponent<LevelUI>();
    ASSERT_TRUE(hud && hud->diamondBoxBtn);
    game.World().Step(kWarmUpFrames);
    const engine::Transform& box = hud->diamondBoxBtn->GetTransform();
    std::uint64_t allocations = 0;
    {
        voxa::test::AllocationCounter heap;
        hud->ShowDiamonBox(true);
        game.World().Step(kCountedFrames);
        allocations = heap.Count();
    }
    EXPECT_GT(box.LocalPosition().x, LevelUI::kBoxStartX) << "the box did not fly";
    EXPECT_LT(box.LocalPosition().x, LevelUI::kBoxEndX) << "the flight ended early";
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(game.UnexpectedErrors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, SteadyPlayFrameTest,
                         testing::Values(GameMode::Level, GameMode::Infinite),
                         [](const testing::TestParamInfo<GameMode>& info) {
                             return info.param == GameMode::Level ? "Level" : "Endless";
                         });

// The bot playing from the top of a level or an endless run: after the first floors have broken
// (every kind of break met once, the pools and lists grown), the frames of play allocate nothing,
// counting every heap call (Bullet's blocks included), those in which floors break, throw their
// debris, go back to the pools, splash, score and pick up diamonds included. Frames that build
// floors (an endless session) or change the screen (the finish opening the result screen, a skin
// unlocked) are not steady and are left out, with every frame after the finish.
struct BotRun {
    const char* name;
    GameMode mode;
    int level;  // the numbered level played in the level mode
    std::uint32_t seed;
    int warmUpFrames;
    int countedFrames;
};

std::ostream& operator<<(std::ostream& out, const BotRun& run) {
    return out << run.name;
}

const BotRun kBotRuns[] = {
    {"Level30", GameMode::Level, 30, 1, 300, 500},
    {"Level30OtherSeed", GameMode::Level, 30, 7, 300, 500},
    {"Level55", GameMode::Level, 55, 2, 300, 500},
    {"Level80", GameMode::Level, 80, 1, 300, 500},
    {"Level100", GameMode::Level, 100, 2, 300, 500},
    {"Endless", GameMode::Infinite, 1, 1, 600, 900},
    {"EndlessOtherSeed", GameMode::Infinite, 1, 3, 600, 900},
};

// What a frame did, seen after it.
struct FrameSigns {
    int broken = 0;          // floors broken so far
    std::size_t floors = 0;  // floors standing under the platform
    GameState state = GameState::Normal;
    bool finished = false;

    static FrameSigns Now() {
        FrameSigns signs;
        signs.broken = VOXA_TerrainManager::Instance()->InfiniteFloorCount;
        if (const engine::SceneObject* platform = engine::SceneObject::Find("Platform"))
            signs.floors = platform->GetTransform().Children().size();
        signs.state = VOXA_GameController::Instance()->CurGameState();
        signs.finished = VOXA_GlobalManager::Instance()->playerScript->IsLevelPass();
        return signs;
    }
    // A frame that built floors or changed the screen.
    bool Unsteady(const FrameSigns& before) const {
        return floors > before.floors || state != before.state || finished != before.finished;
    }
};

class SteadyBotPlayTest : public testing::TestWithParam<BotRun> {
protected:
    void SetUp() override {
        // The same run whichever tests ran before: sessions and layouts draw from this.
        engine::Random::Global().Seed(GetParam().seed);
        voxa::test::GameFlowWorld::StoreReturningPlayer();
        // One who has diamonds: the store holds the key a pickup writes (the first pickup of a new
        // player makes it, once).
        engine::Settings::SetInt(SettingsKeys::DiamondNum, 120);
        game.Load("LogoScene");
        ASSERT_TRUE(game.RunUntilGameStarted(kStartUpSec)) << "the logo never led to the game";
        VOXA_GameController* controller = VOXA_GameController::Instance();
        ASSERT_NE(controller, nullptr);
        controller->CurrentGameMode = GetParam().mode;
        if (GetParam().mode == GameMode::Level)
            VOXA_DataManager::Instance()->SetCurrentLevelID(GetParam().level);
        controller->OnRestartGame();
        ASSERT_EQ(controller->CurGameState(), GameState::Playing);
        engine::SceneObject::Create("Autoplay").AddComponent<Autoplay>().seed = GetParam().seed;
        game.Sdk().FlushAnswers();
    }

    voxa::test::GameFlowWorld game;
};

TEST_P(SteadyBotPlayTest, FramesOfPlayAllocateNothingOnceTheFirstFloorsHaveBroken) {
    const BotRun& run = GetParam();
    ASSERT_TRUE(VOXA_TerrainManager::Instance() && VOXA_GlobalManager::Instance()->playerScript);
    game.World().Step(run.warmUpFrames);
    const FrameSigns warm = FrameSigns::Now();
    ASSERT_FALSE(warm.finished) << "the bot reached the finish during the warm-up";
    ASSERT_GE(warm.broken, 3) << "too few floors broke in the warm-up";
    std::vector<FrameSigns> signs(static_cast<std::size_t>(run.countedFrames));
    const voxa::test::FrameAllocations heap = voxa::test::AllocationsInSteadyFrames(
        game.World(), 0, run.countedFrames,
        [&](int frame) { signs[static_cast<std::size_t>(frame)] = FrameSigns::Now(); });
    std::uint64_t inPlay = 0;
    int breaksCounted = 0, steadyFrames = 0;
    std::vector<int> allocating;
    for (std::size_t f = 0; f < signs.size() && !signs[f].finished; ++f) {
        const FrameSigns& before = f == 0 ? warm : signs[f - 1];
        if (signs[f].broken > before.broken) ++breaksCounted;
        if (signs[f].Unsteady(before)) continue;
        ++steadyFrames;
        inPlay += heap.perFrame[f];
        if (heap.perFrame[f] > 0) allocating.push_back(static_cast<int>(f));
    }
    ASSERT_GE(breaksCounted, 10) << "too few floors broke in the counted frames";
    ASSERT_GE(steadyFrames, run.countedFrames / 2);
    EXPECT_EQ(inPlay, 0u) << "steady frames that allocated: " << testing::PrintToString(allocating)
                          << "\n"
                          << heap;
    EXPECT_EQ(game.UnexpectedErrors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, SteadyBotPlayTest, testing::ValuesIn(kBotRuns),
                         [](const testing::TestParamInfo<BotRun>& info) {
                             return std::string(info.param.name);
                         });

class SteadyBreakFrameTest : public testing::Test {
protected:
    void SetUp() override {
        voxa::test::GameFlowWorld::StoreReturningPlayer();
        game.Load("LogoScene");
        ASSERT_TRUE(game.RunUntilGameStarted(kStartUpSec)) << "the logo never led to the game";
    }

    voxa::test::GameFlowWorld game;
};

// The endless mode reads a level row into its kept layout for every session: once the layout
// has held every numbered row, reading any of them again, whole or as a session's pick of floors,
// takes no heap memory.
TEST_F(SteadyBreakFrameTest, ReadingARowIntoAWarmLayoutAllocatesNothing) {
    const GameDataTables& tables = VOXA_DataManager::Instance()->Tables();
    const int levels = tables.NumberedLevelCount();
    ASSERT_GE(levels, 10);
    std::vector<DataLookup<Level>> rows;
    for (int n = 1; n <= levels; ++n) {
        rows.push_back(tables.Get<Level>(std::to_string(n)));
        ASSERT_TRUE(rows.back()) << "level " << n;
    }
    LevelLayout layout;
    LevelLayout::Options whole, picked;
    picked.floors = {1, 0};
    const auto slots = [](std::string_view) { return std::optional<int>(8); };
    whole.slotCount = picked.slotCount = slots;
    LayoutError error;
    auto readAll = [&](std::size_t& floorsRead) {
        floorsRead = 0;
        for (const DataLookup<Level>& row : rows)
            for (const LevelLayout::Options* options : {&whole, &picked}) {
                if (!layout.Read(*row, tables, *options, error)) return false;
                floorsRead += layout.Floors().size();
            }
        return true;
    };
    std::size_t warmFloors = 0, countedFloors = 0;
    ASSERT_TRUE(readAll(warmFloors)) << error.floor << ": " << error.message;
    voxa::test::AllocationCounter heap;
    const bool read = readAll(countedFloors);
    const std::uint64_t allocations = heap.Count();
    heap.Pause();
    ASSERT_TRUE(read) << error.floor << ": " << error.message;
    EXPECT_EQ(countedFloors, warmFloors);
    EXPECT_EQ(allocations, 0u) << testing::PrintToString(heap.FirstSizes());
}

// Level pieces made in advance (as the endless mode makes them) go out and come back without
// taking memory, the first time included: a ground's effect holder and its slots' room come with
// it, and the pieces keep their names. Other grounds, made as they were asked for, went out first
// for the engine's lists to reach the size of so many pieces at once.
TEST_F(SteadyBreakFrameTest, PiecesMadeInAdvanceGoOutAndBackWithoutTakingMemory) {
    constexpr std::size_t kPieces = 12;
    engine::SpawnPool* grounds = engine::SpawnPools::Find(LevelPools::kGrounds);
    engine::SpawnPool* objects = engine::SpawnPools::Find(LevelPools::kGroundObjs);
    const auto ground = VOXA_WObjectPool::GetTemplate("ground_60");
    const auto object = VOXA_WObjectPool::GetTemplate("Obstacle_Carpet_30");
    ASSERT_TRUE(grounds && objects && ground && object);
    engine::SceneObject& holder = engine::SceneObject::Create("Pieces");
    holder.GetTransform().ReserveChildren(2 * kPieces);
    std::vector<engine::SceneObject*> out;
    out.reserve(2 * kPieces);
    auto handOutAndBack = [&](const char* groundName) {
        for (std::size_t i = 0; i < kPieces; ++i) {
            engine::SceneObject* g =
                LevelPools::Spawn(LevelPools::kGrounds, groundName, holder.GetTransform());
            if (!g || g->GetTransform().ChildCount() < 2) return false;
            engine::Transform& slot = *g->GetTransform().GetChild(0);
            engine::SceneObject* o =
                LevelPools::Spawn(LevelPools::kGroundObjs, "Obstacle_Carpet_30", slot);
            if (!o) return false;
            out.push_back(o);
            out.push_back(g);
        }
        for (engine::SceneObject* piece : out)
            LevelPools::Despawn(piece->Name() == "Obstacle_Carpet_30" ? LevelPools::kGroundObjs
                                                                      : LevelPools::kGrounds,
                                *piece);
        out.clear();
        return true;
    };
    ASSERT_TRUE(handOutAndBack("ground_90"));
    grounds->Reserve(*ground, grounds->InstanceCount(ground->Root()) + kPieces);
    objects->Reserve(*object, objects->InstanceCount(object->Root()) + kPieces);
    const std::size_t made = grounds->InstanceCount(ground->Root());

    voxa::test::AllocationCounter heap(voxa::test::HeapCalls::OperatorNew);
    const bool handedOut = handOutAndBack("ground_60") && handOutAndBack("ground_60");
    const std::uint64_t allocations = heap.Count();
    heap.Pause();
    ASSERT_TRUE(handedOut);
    EXPECT_EQ(allocations, 0u) << testing::PrintToString(heap.FirstSizes());
    EXPECT_EQ(grounds->InstanceCount(ground->Root()), made);
    EXPECT_EQ(game.UnexpectedErrors(), 0);
}

// An endless run played by the bot, its pools filled: pieces are broken or laid out here in
// numbers play reaches only late in a long run, if ever.
class EndlessBreakFrameTest : public testing::Test {
protected:
    static constexpr int kWarmUpFrames = 300;

    void SetUp() override {
        engine::Random::Global().Seed(1);
        voxa::test::GameFlowWorld::StoreReturningPlayer();
        engine::Settings::SetInt(SettingsKeys::DiamondNum, 120);
        game.Load("LogoScene");
        ASSERT_TRUE(game.RunUntilGameStarted(kStartUpSec)) << "the logo never led to the game";
        VOXA_GameController* controller = VOXA_GameController::Instance();
        ASSERT_NE(controller, nullptr);
        controller->CurrentGameMode = GameMode::Infinite;
        controller->OnRestartGame();
        ASSERT_EQ(controller->CurGameState(), GameState::Playing);
        engine::SceneObject::Create("Autoplay").AddComponent<Autoplay>().seed = 1;
        game.Sdk().FlushAnswers();
        game.World().Step(kWarmUpFrames);
        platform = engine::SceneObject::Find("Platform");
        ASSERT_NE(platform, nullptr);
    }

    // The floors standing under the platform.
    std::vector<FloorCtrl*> StandingFloors() const {
        std::vector<FloorCtrl*> floors;
        for (engine::Transform* child : platform->GetTransform().Children())
            if (auto* floor = child->Owner().GetComponent<FloorCtrl>();
                floor && child->Owner().ActiveInHierarchy())
                floors.push_back(floor);
        return floors;
    }

    // The floors the floors' pool holds, out and waiting.
    static std::size_t FloorsMade() {
        const engine::SpawnPool* pool = engine::SpawnPools::Find(LevelPools::kFloors);
        return pool ? pool->SpawnedCount() + pool->WaitingCount() : 0;
    }

    // The heap allocations of `frames` frames, those that build a session (the floors' pool
    // making floors among them) or change the screen left out, with the frames that allocated.
    std::pair<std::uint64_t, std::vector<int>> InSteadyFrames(
        int frames, const std::function<void(int)>& afterFrame = {}) {
        std::vector<FrameSigns> signs(static_cast<std::size_t>(frames));
        std::vector<std::size_t> made(static_cast<std::size_t>(frames));
        FrameSigns before = FrameSigns::Now();
        std::size_t madeBefore = FloorsMade();
        const voxa::test::FrameAllocations heap =
            voxa::test::AllocationsInSteadyFrames(game.World(), 0, frames, [&](int frame) {
                signs[static_cast<std::size_t>(frame)] = FrameSigns::Now();
                made[static_cast<std::size_t>(frame)] = FloorsMade();
                if (afterFrame) afterFrame(frame);
            });
        std::uint64_t count = 0;
        std::vector<int> allocating;
        for (std::size_t f = 0; f < signs.size(); ++f) {
            const bool steady = !signs[f].Unsteady(before) && made[f] == madeBefore;
            before = signs[f];
            madeBefore = made[f];
            if (!steady || heap.perFrame[f] == 0) continue;
            count += heap.perFrame[f];
            allocating.push_back(static_cast<int>(f));
        }
        return {count, allocating};
    }

    voxa::test::GameFlowWorld game;
    engine::SceneObject* platform = nullptr;
};

// Every standing floor broken by the ball in one frame, each holding as many grounds as a floor
// can, many more than ever break at once in play: each ground's debris flies free and comes back
// after its clip, each floor waits its frame and goes back to its pool, and none of it takes heap
// memory, the breaking included.
TEST_F(EndlessBreakFrameTest, EveryStandingFloorBrokenAtOnceTakesNoMemory) {
    const VOXA_GlobalManager* global = VOXA_GlobalManager::Instance();
    ASSERT_TRUE(global && global->playerGO);
    auto* ball = global->playerGO->GetComponent<engine::SphereCollider>();
    ASSERT_NE(ball, nullptr);
    const std::vector<FloorCtrl*> floors = StandingFloors();
    ASSERT_GE(floors.size(), 10u);
    // Grounds waiting in their pool laid on the standing floors, up to a floor's twelve cells.
    const engine::SpawnPool* grounds = engine::SpawnPools::Find(LevelPools::kGrounds);
    ASSERT_NE(grounds, nullptr);
    std::vector<std::string> waiting;
    for (const engine::Transform* child : grounds->GetTransform().Children())
        if (!child->Owner().ActiveSelf()) waiting.push_back(child->Owner().Name());
    for (FloorCtrl* floor : floors)
        while (floor->GetTransform().ChildCount() < 12 && !waiting.empty()) {
            ASSERT_NE(
                LevelPools::Spawn(LevelPools::kGrounds, waiting.back(), floor->GetTransform()),
                nullptr);
            waiting.pop_back();
        }
    std::vector<AnimResetter*> debris;
    for (FloorCtrl* floor : floors)
        for (engine::Transform* child : floor->GetTransform().Children())
            if (const Ground* ground = child->Owner().GetComponent<Ground>())
                if (AnimResetter* pieces = ground->breakAnimation.Get()) debris.push_back(pieces);
    ASSERT_GT(debris.size(), 64u) << "too few grounds to throw more debris than kept before";
    // Each debris shown for a frame, as after its ground's first break: its parts have started.
    for (AnimResetter* pieces : debris)
        pieces->Owner().SetActive(true);
    game.World().Step();
    for (AnimResetter* pieces : debris)
        pieces->Owner().SetActive(false);

    const int brokenBefore = VOXA_TerrainManager::Instance()->InfiniteFloorCount;
    std::uint64_t breaking = 0;
    {
        voxa::test::AllocationCounter heap;
        for (FloorCtrl* floor : floors)
            floor->OnTriggerEnter(*ball);
        breaking = heap.Count();
    }
    EXPECT_EQ(VOXA_TerrainManager::Instance()->InfiniteFloorCount,
              brokenBefore + static_cast<int>(floors.size()));
    std::size_t flying = 0;
    for (const AnimResetter* pieces : debris)
        flying += pieces->Owner().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(flying, debris.size()) << "not every ground threw its debris";
    EXPECT_EQ(breaking, 0u);

    // Long enough for every clip to end and its debris to come back (the ball may break some of
    // those grounds again on the floors built after).
    constexpr int kFrames = 240;
    std::vector<char> back(debris.size(), 0);
    const auto [inPlay, allocating] = InSteadyFrames(kFrames, [&](int) {
        for (std::size_t i = 0; i < debris.size(); ++i)
            back[i] |= debris[i]->Owner().ActiveSelf() ? 0 : 1;
    });
    for (std::size_t i = 0; i < debris.size(); ++i)
        EXPECT_TRUE(back[i]) << "debris " << i << " never came back from its "
                             << debris[i]->breakAnimation->Length() << " s clip";
    EXPECT_EQ(inPlay, 0u) << "steady frames that allocated: " << testing::PrintToString(allocating);
    EXPECT_EQ(game.UnexpectedErrors(), 0);
}

// A tower as tall as the floors' pool allows, taller than any the bot has read so far: the bot
// reads it without taking memory.
TEST_F(EndlessBreakFrameTest, TheBotReadsATowerAsTallAsTheFloorsPoolWithoutTakingMemory) {
    engine::SpawnPool* pool = engine::SpawnPools::Find(LevelPools::kFloors);
    ASSERT_NE(pool, nullptr);
    const std::size_t standing = StandingFloors().size();
    const std::size_t waiting = pool->WaitingCount();
    ASSERT_GE(waiting, 4u) << "the pool holds too few floors to make the tower taller";
    // Far below the ball, where it never gets in the counted frames.
    platform->GetTransform().ReserveChildren(platform->GetTransform().ChildCount() + waiting);
    for (std::size_t i = 0; i < waiting; ++i) {
        engine::SceneObject* floor =
            LevelPools::Spawn(LevelPools::kFloors, "Floor_Empty", platform->GetTransform());
        ASSERT_NE(floor, nullptr);
        floor->GetTransform().SetPosition({0.0f, -5000.0f - 10.0f * static_cast<float>(i), 0.0f});
    }
    ASSERT_EQ(StandingFloors().size(), standing + waiting);
    const auto [inPlay, allocating] = InSteadyFrames(60);
    EXPECT_EQ(inPlay, 0u) << "steady frames that allocated: " << testing::PrintToString(allocating);
    EXPECT_EQ(game.UnexpectedErrors(), 0);
}

}  // namespace
