// A frame in which nothing new happens allocates nothing: the developer scenes played as the game
// runs them (every module, the desktop SDK's screen over them), headless and drawn into an
// offscreen window, counted after they have settled.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devtools/DevtoolsComponents.h"
#include "devtools/TowerDemoBall.h"
#include "engine/app/EngineModules.h"
#include "engine/core/SceneObject.h"
#include "engine/java/Java.h"
#include "engine/pool/SpawnPools.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/RenderSystem.h"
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
// then the frames counted (the ball lands five or six times in them).
constexpr int kWarmUpFrames = 240;
constexpr int kCountedFrames = 240;
// The size of the window the drawn frames go to: a phone's shape, small for a software driver.
constexpr int kWindowWidth = 180;
constexpr int kWindowHeight = 320;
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

    // Draws the frames when a test opens it; it outlives the world, whose renderer lets go of its
    // GL objects while the context lives.
    std::unique_ptr<engine::OffscreenWindow> window;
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

INSTANTIATE_TEST_SUITE_P(Galleries, DeveloperSceneTest,
                         testing::Values("UIGallery", "SdkGallery", "AdPanel", "EffectsGallery"));

// The tower's ball never rests: it lands every 40-odd frames, and each landing begins a contact
// pair anew (Bullet's collision algorithm for it, the contact lists, the delivery to the ball).
// Landings included, a frame allocates nothing once the first landings have been seen.
TEST_F(SteadyFrameTest, TheTowerDemoAllocatesNothingInAFrameLandingsIncluded) {
    ASSERT_NO_FATAL_FAILURE(Load("TowerDemo"));
    const auto* ball = engine::SceneObject::FindObjectOfType<TowerDemoBall>();
    ASSERT_NE(ball, nullptr);
    const int landingsBefore = ball->Landings();
    std::vector<int> landings(kCountedFrames, 0);
    const voxa::test::FrameAllocations heap = voxa::test::AllocationsInSteadyFrames(
        *world, kWarmUpFrames, kCountedFrames,
        [&](int frame) { landings[static_cast<std::size_t>(frame)] = ball->Landings(); });

    // The counted frames held landings: the count covers them.
    ASSERT_GT(ball->Landings(), landingsBefore);
    int landingsCounted = 0;
    for (int frame = 1; frame < kCountedFrames; ++frame)
        if (landings[frame] != landings[frame - 1]) ++landingsCounted;
    ASSERT_GE(landingsCounted, 3) << "the ball did not keep bouncing";
    EXPECT_EQ(heap.count, 0u) << heap;
    EXPECT_EQ(world->Log().Count(spdlog::level::err), 0u);
}

// The scenes drawn every frame into an offscreen window. Only C++ allocations count: the GL
// driver's own mallocs underneath are out of the engine's hands.
class DrawnFrameTest : public SteadyFrameTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        std::string error;
        window = engine::OffscreenWindow::Open(kWindowWidth, kWindowHeight, error);
        if (!window) GTEST_SKIP() << "no OpenGL context can be made here: " << error;
        ASSERT_NO_FATAL_FAILURE(SteadyFrameTest::SetUp());
        engine::OffscreenWindow* w = window.get();
        render = &engine::InstallRender(world->Engine(), w->Context(),
                                        [w] { return w->DrawableSize(); });
    }

    engine::RenderSystem* render = nullptr;
};

TEST_P(DrawnFrameTest, ASettledSceneAllocatesNothingInADrawnFrame) {
    ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
    const voxa::test::FrameAllocations heap = voxa::test::AllocationsInSteadyFrames(
        *world, kWarmUpFrames, kCountedFrames, {}, voxa::test::HeapCalls::OperatorNew);
    // The frames drew something: the count is of real drawing.
    const engine::RenderStats& drawn = render->LastFrameStats();
    EXPECT_GT(drawn.cameras + drawn.overlays, 0);
    EXPECT_EQ(heap.count, 0u) << heap;
    EXPECT_EQ(world->Log().Count(spdlog::level::err), 0u);
}

INSTANTIATE_TEST_SUITE_P(DeveloperScenes, DrawnFrameTest,
                         testing::Values("TowerDemo", "UIGallery", "SdkGallery"));

}  // namespace
