// The desktop SDK host as the game's Java back-end: its answers, its count-downs and what it
// shows, through the bridge component as the game uses it.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/java/Java.h"
#include "platform/AndroidManager.h"
#include "platform/DesktopSdkBridge.h"
#include "platform/DesktopSdkHost.h"
#include "platform/PavorGame.h"
#include "platform/PavorUserManager.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

using AndroidInvoke::DesktopBanner;
using AndroidInvoke::DesktopExpressAd;
using AndroidInvoke::DesktopFullScreenAd;
using AndroidInvoke::DesktopPage;
using AndroidInvoke::DesktopSdkHost;
using AndroidInvoke::DesktopSdkOptions;
using AndroidInvoke::PavorGame;
using voxa::test::RewardScreen;
using voxa::test::StepUntil;

// Each span is well under a second, so a short Play outlasts it: Play(0.4) goes past the 0.3 s
// interstitial and Play(0.3) past the 0.2 s splash. The tests' Play lengths are chosen against
// these numbers, so change both together.
DesktopSdkOptions FastOptions() {
    DesktopSdkOptions options;
    options.videoSec = 0.5;
    options.interstitialSec = 0.3;
    options.splashSec = 0.2;
    options.toastSec = 0.4;
    options.answerDelaySec = 0.0;
    return options;
}

// Joins a host, the Java bridge that shares it and a world holding the AndroidManager component.
// Tests act through PavorGame or a RewardScreen, and read the outcome from host->View() or the
// screen's answers. No back-end is installed until a test calls Start, which leaves room to alter
// the options first.
class DesktopSdkHostTest : public ::testing::Test {
protected:
    // The back-end must be installed before the component is created, because the component's
    // start-up already calls Java to log in. The closing Step lets that start-up run.
    void Start(DesktopSdkOptions options = FastOptions()) {
        host = std::make_shared<DesktopSdkHost>(std::move(options));
        engine::Java::Install(std::make_unique<AndroidInvoke::DesktopSdkBridge>(host));
        engine::SceneObject::Create("Bridge").AddComponent<AndroidInvoke::AndroidManager>();
        world->Step();
    }
    ~DesktopSdkHostTest() override {
        // The host's thread is done before the log capture of the world goes away.
        if (host) host->FlushAnswers();
        // The world goes while the back-end is still installed, so components that call Java as
        // they are torn down still find one. PavorGame's static state is reset next, or it would
        // carry over into the following test.
        world.reset();
        PavorGame::Reset();
        engine::Java::Install(nullptr);
    }

    // Frames of real time, the host's count-downs advancing with them.
    void Play(double seconds) {
        // The cast drops the fraction and the + 1 makes up for it, so the frames add up to
        // slightly more than the seconds asked for, and even Play(0) runs one frame.
        const int frames = static_cast<int>(seconds / voxa::test::TestWorld::kFrameSec) + 1;
        for (int i = 0; i < frames; ++i) {
            // The order matters: Tick moves the count-downs and may send an answer, FlushAnswers
            // gets it through the host's thread, and Step then lets the game's side deliver it on
            // the main thread.
            host->Tick(voxa::test::TestWorld::kFrameSec);
            host->FlushAnswers();
            world->Step();
        }
    }

    RewardScreen& Screen() {
        // A new object per call, so two screens in one test collect their answers separately. The
        // world owns it: the reference is dead once the world is reset.
        return engine::SceneObject::Create("Screen").AddComponent<RewardScreen>();
    }

    std::shared_ptr<DesktopSdkHost> host;
    std::unique_ptr<voxa::test::TestWorld> world = std::make_unique<voxa::test::TestWorld>();
};

// A headless run steps far faster than the clock: its answers keep to the frames' time, and
// each is sent before the frame it falls due in is over, without waiting for the SDK's thread.
TEST_F(DesktopSdkHostTest, AnswersInFrameTimeComeAfterTheFramesTimeNotTheClocks) {
    DesktopSdkOptions options = FastOptions();
    options.videoReady = false;
    options.answerDelaySec = 30.0;  // never within this test by the clock
    options.answersInFrameTime = true;
    Start(options);
    auto& screen = Screen();
    screen.WatchVideo();
    // The test ticks the host by hand here: 29.9 s leaves the 30 s delay unfinished, and the 0.1 s
    // further down brings it to 30.0.
    host->Tick(29.9);
    world->Step(2);
    EXPECT_TRUE(screen.answers.empty());
    host->Tick(0.1);
    world->Step(2);
    EXPECT_EQ(screen.answers, std::vector<std::string>{"noAd"});

    // The rewarded video's own answer, at the end of its count-down, comes within its frame too.
    host->SetVideoReady(true);
    screen.WatchVideo();
    // One tick of 0.6 s passes the end of the 0.5 s video. The answer arrives although
    // answerDelaySec is still 30, so that delay does not hold back a video that has played out.
    host->Tick(0.6);
    world->Step(2);
    ASSERT_EQ(screen.answers.size(), 2u);
    EXPECT_EQ(screen.answers.back(), "success");
}

TEST_F(DesktopSdkHostTest, AReadyVideoPlaysItsCountDownThenGrantsOneReward) {
    Start();
    EXPECT_TRUE(PavorGame::IsAdReady());
    auto& screen = Screen();
    screen.WatchVideo();
    Play(0.1);
    EXPECT_TRUE(host->View().videoShowing);
    EXPECT_TRUE(screen.answers.empty());  // not before the end
    // Brings the total to about 0.7 s: the video ends at 0.5 s, and the rest leaves time for the
    // reward, which the game grants a moment after the answer.
    Play(0.6);
    EXPECT_FALSE(host->View().videoShowing);
    EXPECT_EQ(screen.answers, std::vector<std::string>{"success"});
    EXPECT_EQ(screen.rewards, 1);
}

TEST_F(DesktopSdkHostTest, ClosingTheVideoEarlyGrantsNothing) {
    Start();
    auto& screen = Screen();
    screen.WatchVideo();
    Play(0.1);
    host->CloseVideo();
    // Long enough for the answer to arrive, yet shorter than the 0.4 s a toast stays up, so the
    // toast can still be read below.
    Play(0.2);
    ASSERT_EQ(screen.answers.size(), 1u);
    EXPECT_NE(screen.answers[0], "success");
    EXPECT_EQ(screen.rewards, 0);
    EXPECT_EQ(host->View().toasts, std::vector<std::string>{"暂无视频广告，请稍后再试"});
    host->CloseVideo();  // nothing showing: harmless
}

TEST_F(DesktopSdkHostTest, ANotReadyVideoIsNotOfferedAndAnswersNoReward) {
    DesktopSdkOptions options = FastOptions();
    options.videoReady = false;
    Start(options);
    EXPECT_FALSE(PavorGame::IsAdReady());
    auto& screen = Screen();
    // WatchVideo asks the host even though IsAdReady said no, and the request is still answered,
    // with a reason in place of a reward.
    screen.WatchVideo();
    Play(0.1);
    EXPECT_FALSE(host->View().videoShowing);
    ASSERT_EQ(screen.answers.size(), 1u);
    EXPECT_EQ(screen.answers[0], DesktopSdkHost::kVideoNotReady);
    EXPECT_EQ(screen.rewards, 0);
}

TEST_F(DesktopSdkHostTest, ASecondVideoWhileOnePlaysIsRefused) {
    Start();
    auto& first = Screen();
    auto& second = Screen();
    first.WatchVideo();
    second.WatchVideo();
    // Covers the whole 0.5 s of the first video, which shows that the refused second request
    // neither stops it nor takes its answer.
    Play(1.0);
    EXPECT_EQ(first.answers, std::vector<std::string>{"success"});
    EXPECT_EQ(second.answers, std::vector<std::string>{DesktopSdkHost::kVideoBusy});
}

TEST_F(DesktopSdkHostTest, TheChannelNameComesFromTheOptions) {
    for (const char* channel : {"xiaomiAd", "oppoAd"}) {
        DesktopSdkOptions options = FastOptions();
        options.channel = channel;
        Start(options);
        EXPECT_EQ(PavorGame::GetPlatformName(), std::optional<std::string>(channel));
        // Takes down the first channel's world before the next Start, in the destructor's order.
        // The back-end stays installed meanwhile and is replaced by that Start.
        world.reset();
        PavorGame::Reset();
        world = std::make_unique<voxa::test::TestWorld>();
    }
}

TEST_F(DesktopSdkHostTest, TheLoginAnswersCarryTheProfile) {
    Start();
    ASSERT_TRUE(StepUntil(*world, [] { return !PavorGame::userManger->userName.empty(); }));
    // A user name alone does not prove that the other fields have arrived, so outstanding answers
    // are flushed and given two more frames before the profile is compared.
    host->FlushAnswers();
    world->Step(2);
    const auto& user = *PavorGame::userManger;
    const auto& profile = host->Options().profile;
    EXPECT_EQ(user.token, profile.token);
    EXPECT_EQ(user.ssoid, profile.ssoid);
    EXPECT_EQ(user.channel, profile.channel);
    EXPECT_EQ(user.adId, profile.adId);
    EXPECT_EQ(user.userName, profile.userName);
    EXPECT_EQ(user.email, profile.email);
    // The token is a credential and must not turn up in the log on its way to the user manager.
    EXPECT_FALSE(world->Log().Contains(profile.token));
}

TEST_F(DesktopSdkHostTest, FailuresCanBeSwitchedOn) {
    DesktopSdkOptions options = FastOptions();
    // Failures are chosen by Java method name. They are set before Start because doLogin is
    // already called during start-up.
    options.failing = {"doLogin", "ShowRewardVideoAd", "doExit"};
    Start(options);
    Play(0.1);
    EXPECT_EQ(host->View().toasts, std::vector<std::string>{"LoginFailed"});
    EXPECT_TRUE(PavorGame::userManger->ssoid.empty());

    auto& screen = Screen();
    screen.WatchVideo();
    bool exitFailed = false;
    PavorGame::DoExit({}, [&](int, const std::string&, int) { exitFailed = true; });
    Play(0.1);
    EXPECT_EQ(screen.answers, std::vector<std::string>{DesktopSdkHost::kVideoFailed});
    EXPECT_TRUE(exitFailed);
    EXPECT_FALSE(host->View().exitDialogShowing);
}

TEST_F(DesktopSdkHostTest, TheExitDialogueAnswersWhenConfirmed) {
    Start();
    int exits = 0;
    PavorGame::DoExit([&](int, const std::string&) { ++exits; }, {});
    Play(0.2);
    EXPECT_TRUE(host->View().exitDialogShowing);
    EXPECT_EQ(exits, 0);
    // Declining closes the request without running the success callable, so the dialogue has to be
    // asked for again below.
    host->AnswerExit(false);
    Play(0.2);
    EXPECT_EQ(exits, 0);

    PavorGame::DoExit([&](int, const std::string&) { ++exits; }, {});
    // No frame runs between DoExit and this answer, so the dialogue must be open as soon as DoExit
    // returns. The second confirmation finds it already answered, which keeps exits at 1.
    host->AnswerExit(true);
    host->AnswerExit(true);
    Play(0.2);
    EXPECT_EQ(exits, 1);
}

TEST_F(DesktopSdkHostTest, AdvertisementsShowAndCloseAndClosingNothingIsHarmless) {
    Start();
    PavorGame::CloseAdBanner();
    PavorGame::ClostExpressAd();
    EXPECT_EQ(host->View().banner, DesktopBanner::None);

    // What is shown changes within the call itself, so the view is read straight away without
    // running a frame.
    PavorGame::OpenAdNativeBanner(100);
    EXPECT_EQ(host->View().banner, DesktopBanner::Native);
    EXPECT_EQ(host->View().nativeBannerHeight, 100);
    PavorGame::OpenAdExpress(366, 0, 833, 266);
    // The extra parentheses keep the macro from taking the commas inside the braces as argument
    // separators.
    EXPECT_EQ(host->View().express, (DesktopExpressAd{366, 0, 833, 266, false}));
    PavorGame::CloseAdBanner();
    PavorGame::ClostExpressAd();
    EXPECT_EQ(host->View().banner, DesktopBanner::None);
    EXPECT_FALSE(host->View().express);

    PavorGame::OpenAdInters();
    EXPECT_EQ(host->View().fullScreenAd, DesktopFullScreenAd::Interstitial);
    Play(0.4);
    EXPECT_EQ(host->View().fullScreenAd, DesktopFullScreenAd::None);
    PavorGame::OpenAdSplash();
    EXPECT_EQ(host->View().fullScreenAd, DesktopFullScreenAd::Splash);
    Play(0.3);
    EXPECT_EQ(host->View().fullScreenAd, DesktopFullScreenAd::None);
}

TEST_F(DesktopSdkHostTest, ToastsPagesAndVibration) {
    Start();
    PavorGame::ShowToast("钻石不足");
    PavorGame::ShowPrivacyPolicy();
    // Shock takes the time first and the size second, the reverse of the order in which the Java
    // method receives them.
    PavorGame::Shock(200, 5);
    EXPECT_EQ(host->View().toasts, std::vector<std::string>{"钻石不足"});
    EXPECT_EQ(host->View().page, DesktopPage::PrivacyPolicy);
    // An assertion that stops the test, because the next two lines dereference the optional.
    ASSERT_TRUE(host->View().lastShock);
    EXPECT_EQ(host->View().lastShock->size, 5);
    EXPECT_EQ(host->View().lastShock->time, 200);
    Play(0.5);
    EXPECT_TRUE(host->View().toasts.empty());
    PavorGame::JumpLeisureSubject();
    EXPECT_EQ(host->View().page, DesktopPage::FurtherGames);
    host->ClosePage();
    EXPECT_EQ(host->View().page, DesktopPage::None);
}

TEST_F(DesktopSdkHostTest, CallsOutsideTheContractFailAsAMissingJavaMethodDoes) {
    Start();
    auto java = engine::Java::Current();
    const engine::JavaObject activity = java->CurrentActivity();
    ASSERT_TRUE(activity);
    // The calls below break the contract in different ways: one argument in place of two, a bool
    // asked of a method that returns a string, a number where text belongs, and an unknown method
    // name.
    EXPECT_FALSE(java->CallVoid(activity, "shock", {5}).ok);
    EXPECT_FALSE(java->CallBool(activity, "queryPlatform").ok);
    EXPECT_FALSE(java->CallVoid(activity, "showToast", {3}).ok);
    EXPECT_FALSE(java->CallVoid(activity, "vibrate", {}).ok);
    EXPECT_FALSE(java->MakeProxy("com.pavor.hostplayer.listen.Other", {}));
    EXPECT_FALSE(java->FindClass("org.voxa.player.Missing"));
    // The control case: the same activity and method succeed with the right return type, so the
    // failures above come from the mismatches.
    EXPECT_TRUE(java->CallString(activity, "queryPlatform").ok);
}

}  // namespace
