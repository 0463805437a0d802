// The bridge component and its facade against a recording back-end: start-up, every operation's
// Java call, the paths without a bridge, and the SDK's answers as they come in the field.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/java/Java.h"
#include "platform/AndroidManager.h"
#include "platform/PavorGame.h"
#include "platform/PavorUserManager.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/platform/RecordingBridge.h"

namespace {

using AndroidInvoke::AndroidManager;
using AndroidInvoke::PavorGame;
using engine::JavaValue;
using voxa::test::Recording;
using voxa::test::RecordingBridge;
using voxa::test::RewardScreen;
using voxa::test::StepUntil;

// Replaces the SDK with a back-end that records calls and answers nothing by itself. A test plays
// the SDK's part: it fetches the listener passed with a call and invokes it when and from
// whichever thread it likes. The recording's State sets what the back-end returns for queries.
class PlatformBridgeTest : public ::testing::Test {
protected:
    PlatformBridgeTest() {
        auto bridge = std::make_unique<RecordingBridge>();
        // Taken before the bridge is moved into Java::Install, since the local pointer is empty
        // afterwards. The shared part is what lets tests read the calls later.
        recording = std::make_unique<Recording>(bridge->Shared());
        engine::Java::Install(std::move(bridge));
    }
    ~PlatformBridgeTest() override {
        world.reset();
        // PavorGame's manager and user manager are static and would otherwise reach into the next
        // test. The back-end is removed last, so it is still there while the world's objects are
        // destroyed.
        PavorGame::Reset();
        engine::Java::Install(nullptr);
    }

    // Kept out of the constructor so that a test can change the recording's State first or run
    // with no bridge at all. The Step runs the component's start-up, which leaves a doLogin among
    // the recorded calls when there is an activity.
    AndroidManager& StartBridge() {
        auto& manager = engine::SceneObject::Create("Bridge").AddComponent<AndroidManager>();
        world->Step();
        return manager;
    }

    RewardScreen& Screen() {
        return engine::SceneObject::Create("Screen").AddComponent<RewardScreen>();
    }

    std::unique_ptr<Recording> recording;
    std::unique_ptr<voxa::test::TestWorld> world = std::make_unique<voxa::test::TestWorld>();
};

TEST_F(PlatformBridgeTest, StartUpKeepsRenamesReadsTheActivityAndLogsIn) {
    AndroidManager& manager = StartBridge();

    // The object was created as "Bridge", so the component itself sets this name. The spelling is
    // part of the expected value.
    EXPECT_EQ(manager.Owner().Name(), "AndroidManaager");
    EXPECT_EQ(&manager.Owner().GetScene(), &world->Engine().Scenes().KeptScene());
    EXPECT_TRUE(manager.AUM);
    EXPECT_EQ(PavorGame::manager.Get(), &manager);
    ASSERT_TRUE(PavorGame::userManger);
    ASSERT_EQ(recording->Methods(), std::vector<std::string>{"doLogin"});
    // The recording stores a listener argument as the text "proxy:" followed by its Java
    // interface, which makes it comparable like a plain value.
    EXPECT_EQ(recording->Calls()[0].args,
              std::vector<JavaValue>{"proxy:com.pavor.hostplayer.listen.UserCenterApiListener"});
}

TEST_F(PlatformBridgeTest, ASecondBridgeInALaterSceneStaysIdle) {
    AndroidManager& first = StartBridge();
    auto& second = engine::SceneObject::Create("Bridge").AddComponent<AndroidManager>();
    world->Step();

    EXPECT_EQ(PavorGame::manager.Get(), &first);
    EXPECT_EQ(second.Owner().Name(), "Bridge");
    // Still the first bridge's login alone: the second component neither logs in again nor takes
    // over PavorGame::manager.
    EXPECT_EQ(recording->Methods(), std::vector<std::string>{"doLogin"});
}

// One facade operation with the Java method and arguments it must lead to, and the line logged
// when no manager exists. The same rows drive the tests with a bridge, without one and without an
// activity, so a new operation needs just one row here.
struct PlainCall {
    const char* name;
    std::function<void()> call;
    const char* method;
    std::vector<JavaValue> args;
    const char* missingLine;
};

std::vector<PlainCall> PlainCalls() {
    using P = PavorGame;
    // The operations that open an advertisement share this one line, whichever kind they ask for,
    // while the others log a line of their own.
    const char* openAd = "PavorGame __OpenAd manager is null";
    // Arguments are listed in the order Java receives them. Shock is the row where that differs
    // from the facade: Shock(200, 5) must arrive as 5, 200. Rows that take callables expect a
    // proxy in their place, even when the callables are empty.
    return {
        {"OpenAdBanner", [] { P::OpenAdBanner(); }, "ShowBannerAd", {}, openAd},
        {"OpenAdNativeBanner",
         [] { P::OpenAdNativeBanner(100); },
         "ShowNativeBannerAd",
         {100},
         openAd},
        {"CloseAdBanner",
         [] { P::CloseAdBanner(); },
         "closeBannerAd",
         {},
         "PavorGame __CloseAdBanner manager is null"},
        {"OpenAdInters", [] { P::OpenAdInters(); }, "ShowInterstitialAd", {}, openAd},
        {"OpenAdNativeInters",
         [] { P::OpenAdNativeInters(); },
         "ShowNativeInterstitialAd",
         {},
         openAd},
        {"OpenAdSplash", [] { P::OpenAdSplash(); }, "ShowSplashAd", {}, openAd},
        {"OpenAdExpress",
         [] { P::OpenAdExpress(366, 0, 833, 266); },
         "ShowNativeAd",
         {366, 0, 833, 266},
         openAd},
        {"OpenAdExpressV2",
         [] { P::OpenAdExpressV2(1, 2, 3, 4); },
         "ShowNativeAdV2",
         {1, 2, 3, 4},
         openAd},
        {"ClostExpressAd",
         [] { P::ClostExpressAd(); },
         "closeNativeAd",
         {},
         "PavorGame __ClostNativeAd manager is null"},
        {"ShowToast",
         [] { P::ShowToast("钻石不足"); },
         "showToast",
         {"钻石不足"},
         "PavorGame __ShowToast manager is null"},
        {"Shock", [] { P::Shock(200, 5); }, "shock", {5, 200}, "PavorGame __Shock manager is null"},
        {"JumpLeisureSubject",
         [] { P::JumpLeisureSubject(); },
         "jumpLeisureSubject",
         {},
         "PavorGame __JumpLeisureSubject manager is null"},
        {"ShowPrivacyPolicy",
         [] { P::ShowPrivacyPolicy(); },
         "showPrivacyPolicy",
         {},
         "PavorGame __ShowPrivacyPolicy manager is null"},
        {"ShowUserAgreement",
         [] { P::ShowUserAgreement(); },
         "showUserAgreement",
         {},
         "PavorGame __ShowUserAgreement manager is null"},
        {"IsAdReady",
         [] { P::IsAdReady(); },
         "isReady",
         {},
         "PavorGame __IsAdReady manager is null"},
        {"GetPlatformName",
         [] { P::GetPlatformName(); },
         "queryPlatform",
         {},
         "PavorGame __GetPlatformName manager is null"},
        {"OpenAd",
         [] { P::OpenAd([](const std::string&) {}); },
         "ShowRewardVideoAd",
         {"proxy:com.pavor.hostplayer.listen.RewardListener"},
         openAd},
        {"DoLogin",
         [] { P::DoLogin({}, {}); },
         "doLogin",
         {"proxy:com.pavor.hostplayer.listen.UserCenterApiListener"},
         "PavorGame __DoLogin manager is null"},
        {"DoGetTokenAndSsoid",
         [] { P::DoGetTokenAndSsoid({}, {}); },
         "doGetTokenAndSsoid",
         {"proxy:com.pavor.hostplayer.listen.UserCenterApiListener"},
         "PavorGame __DoGetTokenAndSsoid manager is null"},
        {"DoGetUserInfo",
         [] { P::DoGetUserInfo({}, {}); },
         "doGetUserInfo",
         {"proxy:com.pavor.hostplayer.listen.UserCenterApiListener"},
         "PavorGame __DoGetUserInfo manager is null"},
        {"DoExit",
         [] { P::DoExit({}, {}); },
         "doExit",
         {"proxy:com.pavor.hostplayer.listen.UserCenterApiListener"},
         "PavorGame __DoExit manager is null"},
    };
}

TEST_F(PlatformBridgeTest, EveryOperationCallsItsJavaMethodWithItsArgumentsInOrder) {
    StartBridge();
    for (const PlainCall& c : PlainCalls()) {
        SCOPED_TRACE(c.name);
        // Drops the start-up login and the previous row's call, so the size check below counts
        // this operation alone.
        recording->Clear();
        c.call();
        const auto calls = recording->Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].method, c.method);
        EXPECT_EQ(calls[0].args, c.args);
    }
}

TEST_F(PlatformBridgeTest, WithoutTheBridgeComponentEveryOperationLogsItsLineAndIsDropped) {
    for (const PlainCall& c : PlainCalls()) {
        SCOPED_TRACE(c.name);
        world->Log().Clear();
        c.call();
        EXPECT_TRUE(world->Log().Contains(c.missingLine));
        // Exactly one line: the operation must stop at the missing manager and not go on to log a
        // further failure.
        EXPECT_EQ(world->Log().Lines().size(), 1u);
    }
    EXPECT_TRUE(recording->Calls().empty());
    // With no manager the queries still return something: false for readiness and no value for the
    // platform name.
    EXPECT_FALSE(PavorGame::IsAdReady());
    EXPECT_EQ(PavorGame::GetPlatformName(), std::nullopt);
}

TEST_F(PlatformBridgeTest, ADestroyedBridgeComponentCountsAsMissing) {
    AndroidManager& manager = StartBridge();
    // PavorGame::manager is not cleared by hand here. The facade has to notice by itself that the
    // object it refers to is gone.
    engine::DestroyImmediate(&manager.Owner());
    recording->Clear();

    PavorGame::OpenAdSplash();
    EXPECT_TRUE(world->Log().Contains("PavorGame __OpenAd manager is null"));
    EXPECT_TRUE(recording->Calls().empty());
}

TEST_F(PlatformBridgeTest, WithoutTheHostActivityEveryOperationLogsAndIsDropped) {
    recording->State().hasActivity = false;
    // Both settings precede StartBridge, because the activity is read during start-up. With ready
    // set to true, the false expected from IsAdReady further down can only come from the missing
    // activity.
    recording->State().ready = true;
    StartBridge();
    EXPECT_TRUE(world->Log().Contains("!!!AndroidManager AUM is null"));

    auto& screen = Screen();
    for (const PlainCall& c : PlainCalls()) {
        SCOPED_TRACE(c.name);
        world->Log().Clear();
        c.call();
        EXPECT_TRUE(world->Log().Contains("!!!AndroidManager AUM is null"));
    }
    screen.WatchVideo();
    // A few frames in which an answer would have been delivered, had the request been registered
    // and answered.
    world->Step(3);
    EXPECT_TRUE(recording->Calls().empty());
    EXPECT_FALSE(PavorGame::IsAdReady());
    // Differs from the case without a manager: here the platform name is an empty string, there it
    // is no value at all.
    EXPECT_EQ(PavorGame::GetPlatformName(), std::optional<std::string>(""));
    EXPECT_TRUE(screen.answers.empty());
}

TEST_F(PlatformBridgeTest, ResultsComeFromTheSdk) {
    StartBridge();
    // Changed after start-up, and again between the calls below, which shows that the facade asks
    // the SDK anew instead of keeping an earlier result.
    recording->State().ready = true;
    EXPECT_TRUE(PavorGame::IsAdReady());
    recording->State().ready = false;
    EXPECT_FALSE(PavorGame::IsAdReady());
    recording->State().platform = "xiaomiAd";
    EXPECT_EQ(PavorGame::GetPlatformName(), std::optional<std::string>("xiaomiAd"));
    // A null string from Java comes out as no value, not as empty text.
    recording->State().platform.reset();
    EXPECT_EQ(PavorGame::GetPlatformName(), std::nullopt);
}

TEST_F(PlatformBridgeTest, ARewardAnsweredFromAnotherThreadRunsOnTheMainThreadOnceEvenIfDoubled) {
    StartBridge();
    auto& screen = Screen();
    screen.WatchVideo();
    // Gives the proxy passed with the latest call of that method, so it has to be fetched after
    // WatchVideo.
    auto listener = recording->Listener("ShowRewardVideoAd");
    ASSERT_TRUE(listener);
    const auto mainThread = std::this_thread::get_id();

    // The thread's own copy of the listener keeps the proxy alive while it is used there.
    std::thread sdk([listener] {
        listener->Invoke("CallBack", {std::string("success")});
        listener->Invoke("CallBack", {std::string("success")});
    });
    // Joining before the first frame means that both answers are in before either is delivered.
    // The second must therefore be turned away on arrival, not because the request has already
    // been completed.
    sdk.join();
    ASSERT_TRUE(StepUntil(*world, [&] { return screen.rewards > 0; }));
    // Runs on after the first reward so that a second one would have time to show.
    world->RunFor(1.0);

    EXPECT_EQ(screen.answers, std::vector<std::string>{"success"});
    EXPECT_EQ(screen.answerThreads, std::vector<std::thread::id>{mainThread});
    EXPECT_EQ(screen.rewards, 1);
    EXPECT_EQ(screen.rewardThread, mainThread);
    EXPECT_TRUE(world->Log().Contains("second answer"));
    EXPECT_EQ(PavorGame::manager->PendingRequests(), 1u);  // the login, never answered here
}

TEST_F(PlatformBridgeTest, AnAnswerIsDeliveredInALaterFrameNeverInsideTheSdksCall) {
    StartBridge();
    auto& screen = Screen();
    screen.WatchVideo();
    recording->Listener("ShowRewardVideoAd")->Invoke("CallBack", {std::string("success")});
    // The answer came on the main thread, outside a frame, and still must wait: callables are not
    // run from within the SDK's call.
    EXPECT_TRUE(screen.answers.empty());
    world->Step();
    EXPECT_EQ(screen.answers, std::vector<std::string>{"success"});
    EXPECT_EQ(screen.rewards, 0);  // 0.1 s later
    // 0.15 s is just enough to pass the 0.1 s between answer and reward.
    world->RunFor(0.15);
    EXPECT_EQ(screen.rewards, 1);
}

TEST_F(PlatformBridgeTest, AnAnswerAfterTheFirstWasDeliveredAndItsProxyReleasedGrantsNothing) {
    AndroidManager& manager = StartBridge();
    auto& screen = Screen();
    screen.WatchVideo();
    auto listener = recording->Listener("ShowRewardVideoAd");
    ASSERT_TRUE(listener);
    // Two requests are open at this point, the login and the video. Answering the video must bring
    // the count down to one.
    const std::size_t waiting = manager.PendingRequests();
    listener->Invoke("CallBack", {std::string("success")});
    world->RunFor(0.5);
    ASSERT_EQ(screen.rewards, 1);
    EXPECT_EQ(manager.PendingRequests(), waiting - 1);
    // The request's handler is released once its answer has been delivered, although the test,
    // like an SDK, still holds the proxy.
    EXPECT_TRUE(listener->IsDisposed());

    // The SDK still holds the proxy and answers again, late, from a thread of its own.
    std::thread sdk([listener] { listener->Invoke("CallBack", {std::string("success")}); });
    sdk.join();
    world->RunFor(0.5);
    EXPECT_EQ(screen.rewards, 1);
    EXPECT_EQ(screen.answers, std::vector<std::string>{"success"});
    // Tells this path from the doubled answer before delivery, which logs "second answer": here
    // the call is stopped at the disposed proxy.
    EXPECT_TRUE(world->Log().Contains(
        "RewardListener.CallBack on a proxy whose handler is disposed", spdlog::level::warn));
}

TEST_F(PlatformBridgeTest, AVideoThatIsNeverAnsweredChangesNothing) {
    AndroidManager& manager = StartBridge();
    auto& screen = Screen();
    screen.WatchVideo();
    world->RunFor(2.0);
    EXPECT_TRUE(screen.answers.empty());
    EXPECT_EQ(screen.rewards, 0);
    // No retry and no toast: silence from the SDK leads to no further Java call, and the request
    // simply stays open.
    EXPECT_EQ(recording->Methods(), (std::vector<std::string>{"doLogin", "ShowRewardVideoAd"}));
    EXPECT_EQ(manager.PendingRequests(), 2u);  // still answerable
}

TEST_F(PlatformBridgeTest, NullOrGarbageRewardAnswersGrantNothingAndShowTheToast) {
    StartBridge();
    // In turn: null, a number, no argument at all, empty text, and a word that differs from the
    // granting answer only in its capital letter. The comparison is exact, so none of them may
    // grant a reward.
    const std::vector<std::vector<JavaValue>> answers = {{JavaValue{}},
                                                         {JavaValue{std::int32_t{7}}},
                                                         {},
                                                         {JavaValue{std::string("")}},
                                                         {JavaValue{std::string("Success")}}};
    for (const auto& args : answers) {
        // A new screen for each row keeps the count of answers at one per request.
        auto& screen = Screen();
        screen.WatchVideo();
        recording->Listener("ShowRewardVideoAd")->Invoke("CallBack", args);
        world->RunFor(0.5);
        EXPECT_EQ(screen.rewards, 0);
        // Malformed input still completes the request: the screen hears back once, with something
        // other than the granting word.
        ASSERT_EQ(screen.answers.size(), 1u);
        EXPECT_NE(screen.answers[0], "success");
    }
    EXPECT_EQ(recording->Methods().back(), "showToast");
    EXPECT_EQ(recording->Calls().back().args, std::vector<JavaValue>{"暂无视频广告，请稍后再试"});
}

TEST_F(PlatformBridgeTest, AnswersAfterTheScreenOrTheBridgeIsGoneAreDropped) {
    AndroidManager& manager = StartBridge();
    auto& screen = Screen();
    screen.WatchVideo();
    auto forScreen = recording->Listener("ShowRewardVideoAd");
    // The reference screen is dead from here on, so the check is that the late answer runs through
    // quietly. The second half uses another screen that stays alive and can be inspected.
    engine::DestroyImmediate(&screen.Owner());
    forScreen->Invoke("CallBack", {std::string("success")});
    world->RunFor(0.5);

    auto& other = Screen();
    other.WatchVideo();
    auto forBridge = recording->Listener("ShowRewardVideoAd");
    // The request is still open when its manager goes. The proxy outlives it because the test
    // holds it, and the answer then arrives from another thread with no manager left to deliver
    // it.
    engine::DestroyImmediate(&manager.Owner());
    std::thread sdk([forBridge] { forBridge->Invoke("CallBack", {std::string("success")}); });
    sdk.join();
    world->RunFor(0.5);
    EXPECT_EQ(other.rewards, 0);
    EXPECT_TRUE(other.answers.empty());
}

TEST_F(PlatformBridgeTest, InvokeAndroidCallBackIsASecondEntryToTheRewardedVideo) {
    AndroidManager& manager = StartBridge();
    std::vector<std::string> results;
    manager.InvokeAndroidCallBack([&](const std::string& r) { results.push_back(r); });
    ASSERT_EQ(recording->Methods().back(), "ShowRewardVideoAd");
    recording->Listener("ShowRewardVideoAd")->Invoke("CallBack", {std::string("success")});
    // One frame is enough, because the answer was already in before the frame began.
    world->Step();
    EXPECT_EQ(results, std::vector<std::string>{"success"});
}

TEST_F(PlatformBridgeTest, AccountAnswersReachTheirCallablesUnchangedOnce) {
    StartBridge();
    std::vector<std::string> seen;
    // Both callables write to the same list, so it shows which one ran, how often and with what
    // arguments.
    PavorGame::DoExit(
        [&](int action, const std::string& json) {
            seen.push_back(fmt::format("ok {} {}", action, json));
        },
        [&](int action, const std::string& json, int code) {
            seen.push_back(fmt::format("failed {} {} {}", action, json, code));
        });
    auto listener = recording->Listener("doExit");
    std::thread sdk([listener] {
        // Failure comes first and success second on the same listener. The first answer settles
        // the request whichever method it uses, so the success is dropped, and the JSON text and
        // the negative code must pass through unaltered.
        listener->Invoke("onFailed", {std::int32_t{3}, std::string("{\"x\":1}"), std::int32_t{-9}});
        listener->Invoke("onSuccess", {std::int32_t{3}, std::string("{}")});
    });
    sdk.join();
    ASSERT_TRUE(StepUntil(*world, [&] { return !seen.empty(); }));
    // Further frames in which the dropped success would show up as a second entry.
    world->Step(3);
    EXPECT_EQ(seen, std::vector<std::string>{"failed 3 {\"x\":1} -9"});
}

}  // namespace
