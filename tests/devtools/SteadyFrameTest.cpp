// A frame in which nothing new happens allocates nothing: the developer scenes played headless
// as the game runs them (every module, the desktop SDK's screen over them), counted after they
// have settled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "devtools/DevtoolsComponents.h"
#include "devtools/TowerDemoBall.h"
#include "engine/app/EngineModules.h"
#include "engine/core/SceneObject.h"
#include "engine/java/Java.h"
#include "engine/pool/SpawnPools.h"
#include "engine/resources/DataSceneSource.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsStore.h"
#include "framework/VOXA_WObjectPool.h"
#include "game/GameComponents.h"
#include "platform/DesktopSdk.h"
#include "platform/DesktopSdkHost.h"
#include "platform/PavorGame.h"
#include "platform/PlatformComponents.h"
#include "tests/support/ShippedAssets.h"
#include "tests/support/SteadyFrames.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace {

// Frames for pools, caches and lists to reach their size (the tower's ball lands a few times),
// then the frames counted.
constexpr int kWarmUpFrames = 240;
constexpr int kCountedFrames = 240;
// Frames, each waiting for the SDK's thread, for the requests of a scene's start (a login asks
// for a token, then for the player) to be answered.
constexpr int kSettlingFrames = 10;

// The engine as the game sets it up, every module and the desktop SDK installed.
class SteadyFrameTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Settings::Install(engine::SettingsStore::Open(data / "settings.db"));
        engine::RegisterEngineComponents();
        engine::InstallEngineModules(world->Engine(), engine::SoundOutput::Silent);
        RegisterGameComponents();
        RegisterDevtoolsComponents();
        RegisterPlatformComponents();
        AndroidInvoke::DesktopSdkOptions sdk;
        sdk.answerDelaySec = 0.0;
        host = AndroidInvoke::InstallDesktopSdk(world->Engine(), sdk);
        engine::SpawnPools::SetDefaultResolver(&VOXA_WObjectPool::GetTemplate);
        world->Engine().Scenes().SetSource(&source);
    }
    ~SteadyFrameTest() override {
        if (host) host->FlushAnswers();
        world.reset();
        AndroidInvoke::PavorGame::Reset();
        engine::Java::Install(nullptr);
        engine::Settings::Install(nullptr);
    }

    // Loads and starts the scene, and lets the SDK's thread answer what the start asked, and
    // what those answers asked in turn: on a busy machine its answers could otherwise come in
    // the middle of the counted frames.
    void Load(const std::string& scene) {
        world->Engine().Scenes().LoadScene(scene);
        for (int frame = 0; frame < kSettlingFrames; ++frame) {
            world->Step();
            host->FlushAnswers();
        }
        ASSERT_EQ(world->Engine().Scenes().ActiveScene().Name(), scene);
    }

    voxa::test::TempDir data;
    voxa::test::ShippedAssets assets;
    std::unique_ptr<voxa::test::TestWorld> world = std::make_unique<voxa::test::TestWorld>();
    engine::DataSceneSource source;
    std::shared_ptr<AndroidInvoke::DesktopSdkHost> host;
};

class DeveloperSceneTest : public SteadyFrameTest,
                           public testing::WithParamInterface<const char*> {};

TEST_P(DeveloperSceneTest, ASettledSceneAllocatesNothingInAFrame) {
    ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
    const voxa::test::FrameAllocations heap =
        voxa::test::AllocationsInSteadyFrames(*world, kWarmUpFrames, kCountedFrames);
    EXPECT_EQ(heap.count, 0u) << heap;
    EXPECT_EQ(world->Log().Count(spdlog::level::err), 0u);
}

INSTANTIATE_TEST_SUITE_P(Galleries, DeveloperSceneTest, testing::Values("UIGallery", "SdkGallery", "EffectsGallery"));

// The tower's ball never rests: it lands every 40-odd frames. Meeting a new floor still allocates
// (the contact lists and Bullet's collision algorithm of a new pair, for a frame or two either
// side of the landing); every other frame of the scene allocates nothing.
TEST_F(SteadyFrameTest, TheTowerDemoAllocatesOnlyWhereTheBallMeetsTheFloor) {
    ASSERT_NO_FATAL_FAILURE(Load("TowerDemo"));
    const auto* ball = engine::SceneObject::FindObjectOfType<TowerDemoBall>();
    ASSERT_NE(ball, nullptr);
    std::vector<int> landings(kCountedFrames, 0);
    const voxa::test::FrameAllocations heap = voxa::test::AllocationsInSteadyFrames(
        *world, kWarmUpFrames, kCountedFrames,
        [&](int frame) { landings[static_cast<std::size_t>(frame)] = ball->Landings(); });

    std::vector<int> landingFrames;
    for (int frame = 1; frame < kCountedFrames; ++frame)
        if (landings[frame] != landings[frame - 1]) landingFrames.push_back(frame);
    ASSERT_GE(landingFrames.size(), 3u) << "the ball did not keep bouncing";
    constexpr int kContactFrames = 2;  // how far from the landing the contact lists may grow
    for (const int frame : heap.FramesThatAllocated()) {
        const bool nearLanding = std::any_of(
            landingFrames.begin(), landingFrames.end(),
            [frame](int landing) { return std::abs(frame - landing) <= kContactFrames; });
        EXPECT_TRUE(nearLanding) << "frame " << frame << " allocated: " << heap;
    }
    EXPECT_EQ(world->Log().Count(spdlog::level::err), 0u);
}

}  // namespace
