// A frame of play allocates nothing once the run has settled: the game started as a player starts
// it (the logo, then the game scene), a run begun from the menu, the ball bouncing on the top
// floor, its landings inside the counted frames; and the bot playing down a level, floors breaking
// and going back to their pools inside the counted frames; and the level rows read again into the
// layout the endless mode keeps for its sessions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameDataTables.h"
#include "data/Level.h"
#include "data/VOXA_DataManager.h"
#include "devtools/autoplay/Autoplay.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/SpawnPool.h"
#include "engine/pool/SpawnPools.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Template.h"
#include "framework/VOXA_WObjectPool.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "level/LevelLayout.h"
#include "level/LevelPools.h"
#include "level/VOXA_TerrainManager.h"
#include "platform/DesktopSdkHost.h"
#include "player/VOXA_PlayerBall.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/support/SteadyFrames.h"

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

INSTANTIATE_TEST_SUITE_P(Modes, SteadyPlayFrameTest,
                         testing::Values(GameMode::Level, GameMode::Infinite),
                         [](const testing::TestParamInfo<GameMode>& info) {
                             return info.param == GameMode::Level ? "Level" : "Endless";
                         });

// A level of many floors, played by the bot from its top: after the first floors have broken
// (every kind of break met once, the pools and lists grown), the frames of play allocate nothing,
// those in which floors break, throw their debris and go back to the pools included. The frame
// that reaches the finish opens the result screen and is left out, with those after it. C++
// allocations count: Bullet's block pool (malloc) still fills while new kinds of pairs meet.
class SteadyBreakFrameTest : public testing::Test {
protected:
    static constexpr int kLevel = 30;
    static constexpr int kBreakWarmUpFrames = 300;
    static constexpr int kBreakCountedFrames = 500;

    void SetUp() override {
        voxa::test::GameFlowWorld::StoreReturningPlayer();
        game.Load("LogoScene");
        ASSERT_TRUE(game.RunUntilGameStarted(kStartUpSec)) << "the logo never led to the game";
        VOXA_GameController* controller = VOXA_GameController::Instance();
        ASSERT_NE(controller, nullptr);
        controller->CurrentGameMode = GameMode::Level;
        VOXA_DataManager::Instance()->SetCurrentLevelID(kLevel);
        controller->OnRestartGame();
        ASSERT_EQ(controller->CurGameState(), GameState::Playing);
        engine::SceneObject::Create("Autoplay").AddComponent<Autoplay>().seed = 1;
        game.Sdk().FlushAnswers();
    }

    voxa::test::GameFlowWorld game;
};

TEST_F(SteadyBreakFrameTest, FloorsBreakingUnderTheBotAllocateNothingOnceTheFirstHaveBroken) {
    const VOXA_TerrainManager* terrain = VOXA_TerrainManager::Instance();
    const VOXA_PlayerBall* ball = VOXA_GlobalManager::Instance()->playerScript.Get();
    ASSERT_TRUE(terrain && ball);
    std::vector<int> broken(kBreakCountedFrames, 0);
    std::vector<bool> finished(kBreakCountedFrames, false);
    const voxa::test::FrameAllocations heap = voxa::test::AllocationsInSteadyFrames(
        game.World(), kBreakWarmUpFrames, kBreakCountedFrames,
        [&](int frame) {
            const auto f = static_cast<std::size_t>(frame);
            broken[f] = terrain->InfiniteFloorCount;
            finished[f] = ball->IsLevelPass();
        },
        voxa::test::HeapCalls::OperatorNew);
    ASSERT_FALSE(finished.front()) << "the bot reached the finish during the warm-up";
    ASSERT_GE(broken.front(), 3) << "too few floors broke in the warm-up";
    std::uint64_t inPlay = 0;
    int breaksCounted = 0;
    std::vector<int> allocating;
    for (std::size_t f = 0; f < heap.perFrame.size() && !finished[f]; ++f) {
        inPlay += heap.perFrame[f];
        if (heap.perFrame[f] > 0) allocating.push_back(static_cast<int>(f));
        if (f > 0 && broken[f] > broken[f - 1]) ++breaksCounted;
    }
    ASSERT_GE(breaksCounted, 10) << "too few floors broke in the counted frames";
    EXPECT_EQ(inPlay, 0u) << testing::PrintToString(allocating) << "\n" << heap;
    EXPECT_EQ(game.UnexpectedErrors(), 0);
}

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

}  // namespace
