// The SDK developer scene played headless with the desktop SDK behind it: its buttons pressed by
// the pointer, what the desktop SDK then shows, and the answers in the gallery's status text.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "devtools/DevtoolsComponents.h"
#include "devtools/SdkGallery.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/java/Java.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/DataSceneSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "platform/DesktopSdk.h"
#include "platform/DesktopSdkHost.h"
#include "platform/PavorGame.h"
#include "platform/PlatformComponents.h"
#include "tests/support/ShippedAssets.h"
#include "tests/support/TestWorld.h"
#include "tests/support/UiClick.h"

namespace {

using AndroidInvoke::DesktopBanner;
using AndroidInvoke::DesktopExpressAd;
using AndroidInvoke::DesktopFullScreenAd;
using AndroidInvoke::DesktopPage;
using AndroidInvoke::DesktopSdkHost;
using AndroidInvoke::DesktopSdkView;
using engine::SceneObject;

// Steps frames until `done` holds or a few seconds of real time have passed: the desktop SDK
// answers from a thread of its own.
bool StepUntil(voxa::test::TestWorld& world, const std::function<bool()>& done) {
    // The limit is in real time because the answers come from another thread, which frames of game
    // time do not hurry. A steady clock keeps the limit right even if the system clock is changed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the first frame, so one that already holds costs no game
    // time.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        world.Step();
        // Gives the answering thread a chance to run and keeps this loop from using a whole core.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class SdkGalleryTest : public ::testing::Test {
protected:
    // Not a SetUp, since tests choose whether a video is ready; each test calls it first. The
    // components, input, UI and desktop SDK are all in place before the scene loads, so the
    // gallery finds them when it starts.
    void Start(bool videoReady = true) {
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        RegisterPlatformComponents();
        RegisterDevtoolsComponents();
        engine::InstallInput(world->Engine());
        ui = &engine::ui::InstallUi(world->Engine());
        // Sets the screen that Press aims at when it turns canvas positions into pointer
        // positions.
        ui->SetScreenSize({1080, 2248});
        AndroidInvoke::DesktopSdkOptions options;
        options.videoReady = videoReady;
        // The times in the tests depend on this length: 0.6 s runs past the end of a video, 0.2 s
        // stops in the middle of one.
        options.videoSec = 0.5;
        // Even without a delay an answer comes from the SDK's own thread, so tests wait for it
        // with StepUntil and do not expect it in the next frame.
        options.answerDelaySec = 0.0;
        host = AndroidInvoke::InstallDesktopSdk(world->Engine(), options);
        world->Engine().Scenes().SetSource(&source);
        world->Engine().Scenes().LoadScene(std::string("SdkGallery"));
        world->Step(2);  // loaded, then started
        gallery = SceneObject::FindObjectOfType<SdkGallery>();
        ASSERT_NE(gallery, nullptr);
    }
    ~SdkGalleryTest() override {
        // The order matters: the answers still under way are dealt with while the engine stands,
        // and only then is the world destroyed. The host is null if the test never called Start.
        if (host) host->FlushAnswers();
        // The engine holds the address of source, a member declared after the world and so
        // destroyed before it by default. Ending the world here keeps the source alive for as long
        // as the engine can use it.
        world.reset();
        // The game's side of the SDK and the Java bridge are reached through static calls, not
        // through the world, so they are cleared by hand for the next test.
        AndroidInvoke::PavorGame::Reset();
        engine::Java::Install(nullptr);
    }

    // Answers "(none)" when the object or its text component is missing, so a comparison fails
    // with a readable value and no null pointer is followed.
    static std::string TextOf(const char* path) {
        SceneObject* object = SceneObject::Find(path);
        auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->GetText() : "(none)";
    }
    static std::string Status() { return TextOf("Status"); }

    // Presses and lets go of the pointer in the middle of the named button, once it is sure
    // that the button is what takes the pointer there.
    void Press(const std::string& button) {
        SceneObject* object = SceneObject::Find(button);
        ASSERT_NE(object, nullptr) << button;
        glm::vec3 corners[4];
        engine::ui::RectOf(*object)->WorldCorners(corners);
        const SceneObject* canvasObject = SceneObject::Find("Canvas");
        const auto* canvas =
            canvasObject ? canvasObject->GetComponent<engine::ui::Canvas>() : nullptr;
        ASSERT_NE(canvas, nullptr) << "the gallery has no canvas";
        // Corners 0 and 2 lie opposite each other, so half their sum is the middle: (100, 200) and
        // (300, 260) give (200, 230). The canvas then converts that point into screen pixels,
        // which is what the pointer uses.
        const glm::vec2 at =
            canvas->CanvasToScreen((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
        // A fatal failure inside a helper leaves only that helper; the macro makes Press stop
        // there as well.
        ASSERT_NO_FATAL_FAILURE(voxa::test::ClickOnTop(*world, *ui, at, button));
    }

    voxa::test::ShippedAssets assets;
    // Held by pointer so that the destructor can end the world before the other members go.
    std::unique_ptr<voxa::test::TestWorld> world = std::make_unique<voxa::test::TestWorld>();
    engine::DataSceneSource source;
    engine::ui::UiSystem* ui = nullptr;
    std::shared_ptr<DesktopSdkHost> host;
    SdkGallery* gallery = nullptr;
};

TEST_F(SdkGalleryTest, AVideoWatchedToItsEndIsRewarded) {
    Start();
    EXPECT_EQ(TextOf("ReadyLine"), "视频就绪: 是    渠道: desktop");
    Press("VideoButton");
    // The video is up as soon as the press is over; only its result has to be waited for.
    EXPECT_TRUE(host->View().videoShowing);
    EXPECT_NE(Status(), SdkGallery::kRewarded);  // not before the end
    world->RunFor(0.6);
    // The video's 0.5 s have passed in game time, but the reward reaches the gallery through the
    // SDK's answer.
    ASSERT_TRUE(StepUntil(*world, [] { return Status() == SdkGallery::kRewarded; })) << Status();
    EXPECT_FALSE(host->View().videoShowing);
    EXPECT_TRUE(host->View().toasts.empty());
    EXPECT_EQ(world->Log().Count(spdlog::level::err), 0u);
}

TEST_F(SdkGalleryTest, AVideoClosedEarlyGivesNoReward) {
    Start();
    Press("VideoButton");
    // 0.2 s of the 0.5 s video, so it is still showing when it is closed.
    world->RunFor(0.2);
    host->CloseVideo();
    ASSERT_TRUE(StepUntil(*world, [] { return Status() == SdkGallery::kNotRewarded; })) << Status();
    world->RunFor(0.6);  // the count-down it would have had: nothing more comes
    EXPECT_EQ(Status(), SdkGallery::kNotRewarded);
    // The whole list is compared: a second answer after the early close would add another toast
    // and fail here.
    EXPECT_EQ(host->View().toasts, std::vector<std::string>{SdkGallery::kNoVideoToast});
}

TEST_F(SdkGalleryTest, WithoutAReadyVideoTheAnswerIsAToast) {
    Start(false);
    EXPECT_EQ(TextOf("ReadyLine"), "视频就绪: 否    渠道: desktop");
    Press("VideoButton");
    EXPECT_FALSE(host->View().videoShowing);
    // No video opens, so the toast is the sign that the SDK's answer has arrived; the status is
    // read after it.
    ASSERT_TRUE(StepUntil(*world, [&] { return !host->View().toasts.empty(); }));
    EXPECT_EQ(host->View().toasts, std::vector<std::string>{SdkGallery::kNoVideoToast});
    EXPECT_EQ(Status(), SdkGallery::kNotRewarded);
}

TEST_F(SdkGalleryTest, TheReadyLineFollowsTheSdkEverySecond) {
    Start();
    host->SetVideoReady(false);
    host->SetChannel("xiaomiAd");
    // The change is not shown at once: after half a second the line still has the old values. The
    // next 0.6 s bring the total to 1.1 s, past the one-second refresh.
    world->RunFor(0.5);
    EXPECT_EQ(TextOf("ReadyLine"), "视频就绪: 是    渠道: desktop");
    world->RunFor(0.6);
    EXPECT_EQ(TextOf("ReadyLine"), "视频就绪: 否    渠道: xiaomiAd");
}

TEST_F(SdkGalleryTest, AConfirmedExitQuitsAndARefusedOneIsAToast) {
    Start();
    Press("ExitButton");
    ASSERT_TRUE(host->View().exitDialogShowing);
    host->AnswerExit(false);
    // Leaves time for a wrong answer to arrive, since a quit that is never requested cannot be
    // waited for.
    world->RunFor(0.2);
    EXPECT_FALSE(world->Engine().QuitRequested());

    Press("ExitButton");
    host->AnswerExit(true);
    EXPECT_TRUE(StepUntil(*world, [&] { return world->Engine().QuitRequested(); }));

    // Now the exit call itself fails, which is different from a player saying no in the dialog.
    // The list below holds this one toast alone, so neither of the earlier answers left one in it.
    host->SetFailing("doExit", true);
    Press("ExitButton");
    EXPECT_TRUE(StepUntil(*world, [&] { return !host->View().toasts.empty(); }));
    EXPECT_EQ(host->View().toasts, std::vector<std::string>{SdkGallery::kExitFailedToast});
}

// The other buttons: what the desktop SDK shows once each is pressed (after an optional first
// press that it undoes).
struct ButtonCase {
    const char* button;
    // Null when the button needs no press before it. The off buttons need one, since without
    // something to hide their check would pass even if they did nothing.
    const char* first;
    // Judges the SDK's view right after the press, so it must hold without waiting for an answer.
    std::function<bool(const DesktopSdkView&)> shows;
};

// GoogleTest finds this by argument lookup and prints the button's name for a failed case;
// otherwise it would dump the bytes of the struct.
void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.button;
}

// Each case gets a fixture of its own, so an ad or banner shown by one button is gone before the
// next case starts.
class SdkGalleryButtonTest : public SdkGalleryTest,
                             public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(SdkGalleryButtonTest, PressingTheButtonShowsWhatTheSdkDoes) {
    const ButtonCase& c = GetParam();
    Start();
    if (c.first) Press(c.first);
    // Read after the first press, so for an off button the status must differ from what the on
    // button wrote, not just from the text at the start.
    const std::string before = Status();
    Press(c.button);
    EXPECT_TRUE(c.shows(host->View())) << c.button;
    EXPECT_NE(Status(), before) << "the status says nothing of " << c.button;
    EXPECT_EQ(world->Log().Count(spdlog::level::err), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, SdkGalleryButtonTest,
    ::testing::Values(
        ButtonCase{"InterstitialButton", nullptr,
                   [](const DesktopSdkView& v) {
                       return v.fullScreenAd == DesktopFullScreenAd::Interstitial;
                   }},
        ButtonCase{"NativeInterstitialButton", nullptr,
                   [](const DesktopSdkView& v) {
                       return v.fullScreenAd == DesktopFullScreenAd::NativeInterstitial;
                   }},
        ButtonCase{
            "SplashButton", nullptr,
            [](const DesktopSdkView& v) { return v.fullScreenAd == DesktopFullScreenAd::Splash; }},
        ButtonCase{"BannerOnButton", nullptr,
                   [](const DesktopSdkView& v) { return v.banner == DesktopBanner::Plain; }},
        ButtonCase{"BannerOffButton", "BannerOnButton",
                   [](const DesktopSdkView& v) { return v.banner == DesktopBanner::None; }},
        ButtonCase{"NativeBannerButton", nullptr,
                   [](const DesktopSdkView& v) {
                       return v.banner == DesktopBanner::Native && v.nativeBannerHeight == 100;
                   }},
        ButtonCase{"ExpressOnButton", nullptr,
                   [](const DesktopSdkView& v) {
                       // The express ad is optional: the comparison is false while none is shown,
                       // and otherwise all five values must match.
                       return v.express == DesktopExpressAd{100, 50, 900, 300, false};
                   }},
        ButtonCase{"ExpressOffButton", "ExpressOnButton",
                   [](const DesktopSdkView& v) { return !v.express; }},
        ButtonCase{"ToastButton", nullptr,
                   [](const DesktopSdkView& v) {
                       return v.toasts == std::vector<std::string>{"钻石不足"};
                   }},
        ButtonCase{"ShockButton", nullptr,
                   [](const DesktopSdkView& v) {
                       // Exactly one vibration, and lastShock is tested before it is read because
                       // it is empty until the first one.
                       return v.shocks == 1 && v.lastShock && v.lastShock->time == 200 &&
                              v.lastShock->size == 2;
                   }},
        ButtonCase{"PrivacyButton", nullptr,
                   [](const DesktopSdkView& v) { return v.page == DesktopPage::PrivacyPolicy; }},
        ButtonCase{"AgreementButton", nullptr,
                   [](const DesktopSdkView& v) { return v.page == DesktopPage::UserAgreement; }},
        ButtonCase{"MoreGamesButton", nullptr,
                   [](const DesktopSdkView& v) { return v.page == DesktopPage::FurtherGames; }}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) {
        // The name becomes part of the test's name, so it must be unique in this list and made of
        // letters, digits and underscores only.
        return std::string(info.param.button);
    });

}  // namespace
