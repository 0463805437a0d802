// The desktop SDK in the game window: what it shows for the host's state, and the player's
// presses on it, in a headless world with the UI on a 1080 × 2248 screen.
#include <gtest/gtest.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/java/Java.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "platform/AndroidManager.h"
#include "platform/DesktopSdk.h"
#include "platform/DesktopSdkHost.h"
#include "platform/DesktopSdkScreen.h"
#include "platform/PavorGame.h"
#include "platform/PlatformComponents.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

using AndroidInvoke::DesktopSdkHost;
using AndroidInvoke::PavorGame;
using voxa::test::RewardScreen;
using voxa::test::StepUntil;

// Runs the SDK as installed into an engine, with its screen drawn by the UI. The world's own
// frames move the count-downs here, so tests use Step and RunFor and do not tick the host.
class DesktopSdkScreenTest : public ::testing::Test {
protected:
    DesktopSdkScreenTest() {
        // Component types, input and UI are set up before the SDK, whose screen is built from
        // them. The AndroidManager comes last because its start-up already calls the Java
        // back-end.
        engine::RegisterUiComponents();
        RegisterPlatformComponents();
        engine::InstallInput(world->Engine());
        ui = &engine::ui::InstallUi(world->Engine());
        ui->SetScreenSize({1080, 2248});
        AndroidInvoke::DesktopSdkOptions options;
        // Three whole seconds give the count-down text several values to pass through.
        options.videoSec = 3.0;
        options.answerDelaySec = 0.0;
        host = AndroidInvoke::InstallDesktopSdk(world->Engine(), options);
        engine::SceneObject::Create("Bridge").AddComponent<AndroidInvoke::AndroidManager>();
        world->Step();
    }
    ~DesktopSdkScreenTest() override {
        host->FlushAnswers();
        world.reset();
        PavorGame::Reset();
        engine::Java::Install(nullptr);
    }

    // The name of the object that takes the pointer at a point given in thousandths of the
    // screen from its top-left corner.
    std::string At(float left, float top) const {
        // Pixels count upwards from the bottom, the arguments downwards from the top, hence the 1
        // - top. At(110, 376) becomes x = 118.8 and y = 0.624 × 2248, about 1402.8.
        const glm::vec2 px{left / 1000.0f * 1080.0f, (1.0f - top / 1000.0f) * 2248.0f};
        engine::ui::Graphic* hit = ui->Raycast(px);
        return hit ? hit->Owner().Name() : "";
    }
    // Press and release get a frame apiece, so both are handled in turn and their effect is in
    // place when Tap returns. Tests check the screen directly afterwards.
    void Tap(float left, float top) {
        const glm::vec2 px{left / 1000.0f * 1080.0f, (1.0f - top / 1000.0f) * 2248.0f};
        engine::Input::InjectPointerDown(px);
        world->Step();
        engine::Input::InjectPointerUp(px);
        world->Step();
    }
    std::string Shown(const char* name) const {
        engine::SceneObject* object = engine::SceneObject::Find(name);
        // A name that does not exist gives the same result as a hidden object, so a check for
        // "(hidden)" means little unless the same name is also seen showing.
        if (!object) return "(hidden)";
        auto* text = object->GetComponentInChildren<engine::ui::Text>();
        return text ? text->GetText() : "";
    }

    std::unique_ptr<voxa::test::TestWorld> world = std::make_unique<voxa::test::TestWorld>();
    engine::ui::UiSystem* ui = nullptr;
    std::shared_ptr<DesktopSdkHost> host;
};

TEST_F(DesktopSdkScreenTest, TheScreenIsAboveTheGameAndKeptAcrossLoads) {
    auto* screen = engine::SceneObject::FindObjectOfType<AndroidInvoke::DesktopSdkScreen>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(&screen->Owner().GetScene(), &world->Engine().Scenes().KeptScene());
    EXPECT_EQ(At(500, 500), "");  // nothing shows, nothing takes the pointer
}

TEST_F(DesktopSdkScreenTest, TheVideoCountsDownAndItsCloseButtonEndsItWithoutReward) {
    auto& screen = engine::SceneObject::Create("Screen").AddComponent<RewardScreen>();
    screen.WatchVideo();
    world->Step();
    EXPECT_EQ(Shown("RewardVideo"), "激励视频\n\n3 秒后获得奖励");
    EXPECT_EQ(At(500, 500), "RewardVideo");  // the game beneath takes no presses
    // About 1.9 s are left after this. The text rounds up and reads 2, just as it read 3 when
    // slightly less than 3 s remained.
    world->RunFor(1.1);
    EXPECT_EQ(Shown("RewardVideo"), "激励视频\n\n2 秒后获得奖励");

    // Dividing by 1.08 and 2.248 turns pixels into thousandths of the width and height. The point
    // is 130 px in from the right and top edges, about (879.6, 57.8).
    Tap(1000 - 130 / 1.08f, 130 / 2.248f);  // the close button in the top-right corner
    ASSERT_TRUE(StepUntil(*world, [&] { return !screen.answers.empty(); }));
    EXPECT_EQ(Shown("RewardVideo"), "(hidden)");
    EXPECT_EQ(screen.answers, std::vector<std::string>{DesktopSdkHost::kVideoClosed});
    // The toast is requested when the answer is delivered, so the screen gets another frame to
    // show it.
    world->Step();
    EXPECT_EQ(Shown("Toast"), "暂无视频广告，请稍后再试");
}

TEST_F(DesktopSdkScreenTest, AWatchedVideoRewardsOnce) {
    auto& screen = engine::SceneObject::Create("Screen").AddComponent<RewardScreen>();
    screen.WatchVideo();
    ASSERT_TRUE(StepUntil(
        *world, [&] { return screen.rewards > 0; }, 10.0));
    // Time for a second reward to appear, if one were on its way.
    world->RunFor(0.5);
    EXPECT_EQ(screen.rewards, 1);
    EXPECT_EQ(Shown("RewardVideo"), "(hidden)");
}

TEST_F(DesktopSdkScreenTest, TheExpressAdFillsItsRectangleOfThousandths) {
    // The arguments are top, left, width and height. The rectangle runs from 100 to 100 + 833 =
    // 933 across and from 366 to 366 + 266 = 632 down, and the points below lie just inside or
    // outside those edges.
    PavorGame::OpenAdExpress(366, 100, 833, 266);
    world->Step();
    EXPECT_EQ(At(110, 376), "Express");  // just inside the top-left corner
    EXPECT_EQ(At(923, 622), "Express");  // just inside the bottom-right corner
    EXPECT_EQ(At(90, 376), "");          // left of it
    EXPECT_EQ(At(500, 640), "");         // below it
    PavorGame::ClostExpressAd();
    world->Step();
    EXPECT_EQ(At(500, 500), "");
}

TEST_F(DesktopSdkScreenTest, BannersAreStripsAtTheBottom) {
    PavorGame::OpenAdNativeBanner(100);
    world->Step();
    // A height of 100 thousandths puts the strip's upper edge at 1000 - 100 = 900, between the two
    // points tested.
    EXPECT_EQ(At(500, 905), "Banner");
    EXPECT_EQ(At(500, 895), "");
    // Opened without closing the native banner first: the plain one takes its place under the same
    // object name.
    PavorGame::OpenAdBanner();
    world->Step();
    EXPECT_EQ(Shown("Banner"), "横幅广告");
    PavorGame::CloseAdBanner();
    world->Step();
    EXPECT_EQ(Shown("Banner"), "(hidden)");
}

TEST_F(DesktopSdkScreenTest, TheExitDialogueQuitsOnlyWhenConfirmed) {
    int exits = 0;
    PavorGame::DoExit([&](int, const std::string&) { ++exits; }, {});
    world->Step();
    EXPECT_NE(Shown("ExitDialog"), "(hidden)");
    // The point is 200 px right of the middle and 260 - 110 = 150 px below it, about (685, 567).
    // The confirming button used later lies the same distance to the left.
    Tap(500 + 200 / 1.08f, 500 + (260 - 110) / 2.248f);  // 取消
    EXPECT_EQ(Shown("ExitDialog"), "(hidden)");

    PavorGame::DoExit([&](int, const std::string&) { ++exits; }, {});
    world->Step();
    Tap(500 - 200 / 1.08f, 500 + (260 - 110) / 2.248f);  // 退出
    ASSERT_TRUE(StepUntil(*world, [&] { return exits > 0; }));
    EXPECT_EQ(exits, 1);
}

TEST_F(DesktopSdkScreenTest, PagesCloseWithTheirBackButtonAndInterstitialsCloseThemselves) {
    PavorGame::ShowUserAgreement();
    world->Step();
    EXPECT_NE(Shown("Page").find("用户协议"), std::string::npos);
    // Centred, 300 px above the bottom edge: 300 / 2.248 is about 133, which gives 867 thousandths
    // from the top.
    Tap(500, 1000 - (160 + 140) / 2.248f);
    EXPECT_EQ(Shown("Page"), "(hidden)");

    PavorGame::OpenAdInters();
    world->Step();
    EXPECT_EQ(Shown("FullScreen"), "插屏广告");
    // This fixture leaves the interstitial's length at its default, so it is read from the host
    // instead of being written out here.
    world->RunFor(host->Options().interstitialSec + 0.1);
    EXPECT_EQ(Shown("FullScreen"), "(hidden)");
}

// A screen that closes its advertisement as the game shuts down still reaches the SDK: the
// desktop host stays the Java back-end until the last object is gone.
class ClosesBannerOnDisable : public engine::Component {
    VOXA_COMPONENT(ClosesBannerOnDisable, engine::Component)

public:
    static void Describe(engine::TypeBuilder<ClosesBannerOnDisable>&) {}
    // Runs while the engine shuts down, when the manager and the back-end must still be there to
    // take the call.
    void OnDisable() override { PavorGame::CloseAdBanner(); }
};
VOXA_DEFINE_INLINE_COMPONENT(ClosesBannerOnDisable)

TEST_F(DesktopSdkScreenTest, AnAdvertisementClosedAtShutdownReachesTheSdk) {
    PavorGame::OpenAdBanner();
    engine::SceneObject::Create("Screen").AddComponent<ClosesBannerOnDisable>();
    world->Step();
    // Capturing starts after the set-up, so the count covers the shutdown alone.
    engine::LogCapture log;
    world->Engine().Shutdown();
    EXPECT_EQ(log.Count(spdlog::level::err), 0u);
}

}  // namespace
