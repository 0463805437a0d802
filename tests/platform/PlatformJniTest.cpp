// The bridge component through a real JVM, against a Java host activity that implements the
// SDK's whole Java-side contract and answers from threads of its own.
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "engine/core/SceneObject.h"
#include "engine/java/Java.h"
#include "engine/java/JniBridge.h"
#include "platform/AndroidManager.h"
#include "platform/PavorGame.h"
#include "platform/PavorUserManager.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/support/Unavailable.h"

// The JVM turns SIGSEGV into Java exceptions (implicit null checks), so AddressSanitizer must leave
// that signal alone; LeakSanitizer cannot walk the JVM's own threads and crashes at exit. Only read
// when AddressSanitizer is linked in.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace {

using AndroidInvoke::AndroidManager;
using AndroidInvoke::PavorGame;
using voxa::test::RewardScreen;
using voxa::test::StepUntil;

// One JVM serves the whole process, while the engine world, the bridge component and the installed
// back-end are renewed for each test. The Java host activity outlives a test, so its settings and
// its call record carry over unless SetUp and TearDown put them back.
class PlatformJniTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Both outcomes are remembered in statics, so when the suite is set up again in the same
        // process it neither starts a second JVM nor retries a failed start.
        if (started_ || !startError_.empty()) return;
        engine::JvmOptions options;
        options.classPath = {VOXA_PLATFORM_HOST_JAR};
        // Makes the JVM check the arguments and state of JNI calls while the tests run.
        options.vmOptions = {"-Xcheck:jni"};
        started_ = engine::JniBridge::StartEmbedded(options, &startError_) != nullptr;
    }

    void SetUp() override {
        if (!started_) VOXA_SKIP_OR_FAIL("no JVM could be started: " << startError_);
        // The JVM is already running here, so the options are left empty.
        engine::Java::Install(engine::JniBridge::StartEmbedded({}));
        activity = engine::Java::Current()->CurrentActivity();
        ASSERT_TRUE(activity);
        Configure("activity", "present");
        // The result is dropped on purpose: taking the calls empties the host's record, so a test
        // sees only its own.
        Calls();
    }

    // Runs even when SetUp skipped or failed, hence the checks of started_ and activity. The
    // back-end is uninstalled last because Configure still goes through it.
    void TearDown() override {
        // The Java host's late answers come while everything they reach is still there.
        if (started_) Settle();
        world.reset();
        PavorGame::Reset();
        if (activity) {
            Configure("activity", "present");
            // Tests change these settings and count on finding them as listed here, for example a
            // login that succeeds.
            for (const auto& [key, value] :
                 std::vector<std::pair<const char*, const char*>>{{"ready", "false"},
                                                                  {"platform", "oppoAd"},
                                                                  {"reward", "success"},
                                                                  {"login", "success"}})
                Configure(key, value);
        }
        engine::Java::Install(nullptr);
    }

    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    void Configure(const char* key, const std::string& value) {
        ASSERT_TRUE(engine::Java::Current()->CallVoid(activity, "configure", {key, value}).ok);
    }
    // The calls the Java host received since the last look.
    std::vector<std::string> Calls() {
        const auto text = engine::Java::Current()->CallString(activity, "takeCalls").AsString();
        std::vector<std::string> lines;
        // The host hands over its calls as one text with a call per line. A null or empty text
        // gives an empty list.
        std::istringstream in(text.value_or(""));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // The step lets the new component start, and starting sends a login request unasked. Tests
    // that compare calls must therefore expect doLogin or drain it first. The world owns the
    // component, so the reference is good until TearDown.
    AndroidManager& StartBridge() {
        auto& manager = engine::SceneObject::Create("Bridge").AddComponent<AndroidManager>();
        world->Step();
        return manager;
    }
    RewardScreen& Screen() {
        return engine::SceneObject::Create("Screen").AddComponent<RewardScreen>();
    }
    // Lets the Java host's answer threads run and their answers arrive.
    void Settle() {
        // Twenty pauses of 2 ms give the Java threads at least 40 ms of real time. The wait has no
        // condition, which suits tests showing that something does not happen; use StepUntil to
        // wait for an expected event.
        for (int i = 0; i < 20; ++i) {
            world->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    static inline bool started_ = false;
    static inline std::string startError_;
    engine::JavaObject activity;
    std::unique_ptr<voxa::test::TestWorld> world = std::make_unique<voxa::test::TestWorld>();
};

TEST_F(PlatformJniTest, EveryOperationReachesItsJavaMethodWithItsArgumentsInOrder) {
    // A failed login asks for neither token nor profile, so after settling and draining no further
    // request can slip in between the cases.
    Configure("login", "fail");
    StartBridge();
    Settle();
    Calls();
    struct Case {
        std::function<void()> call;
        const char* javaCall;
    };
    using P = PavorGame;
    // The numbers within a case differ, so swapped arguments show up. Shock does reorder them:
    // Shock(200, 5) must arrive as shock(5,200).
    const std::vector<Case> cases = {
        {[] { P::Shock(200, 5); }, "shock(5,200)"},
        {[] { P::OpenAdExpress(366, 72, 711, 266); }, "ShowNativeAd(366,72,711,266)"},
        {[] { P::OpenAdExpressV2(1, 2, 3, 4); }, "ShowNativeAdV2(1,2,3,4)"},
        {[] { P::OpenAdNativeBanner(100); }, "ShowNativeBannerAd(100)"},
        {[] { P::OpenAdBanner(); }, "ShowBannerAd()"},
        {[] { P::CloseAdBanner(); }, "closeBannerAd()"},
        {[] { P::OpenAdInters(); }, "ShowInterstitialAd()"},
        {[] { P::OpenAdNativeInters(); }, "ShowNativeInterstitialAd()"},
        {[] { P::OpenAdSplash(); }, "ShowSplashAd()"},
        {[] { P::ClostExpressAd(); }, "closeNativeAd()"},
        {[] { P::ShowToast("暂无视频广告，请稍后再试"); }, "showToast(暂无视频广告，请稍后再试)"},
        {[] { P::JumpLeisureSubject(); }, "jumpLeisureSubject()"},
        {[] { P::ShowPrivacyPolicy(); }, "showPrivacyPolicy()"},
        {[] { P::ShowUserAgreement(); }, "showUserAgreement()"},
        {[] { P::IsAdReady(); }, "isReady()"},
        {[] { P::GetPlatformName(); }, "queryPlatform()"},
        {[] { P::DoExit({}, {}); }, "doExit(listener)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.javaCall);
        c.call();
        // Read without stepping the world, so the call has to reach Java before the function
        // returns. Comparing the whole list also catches an extra call.
        EXPECT_EQ(Calls(), std::vector<std::string>{c.javaCall});
    }
}

TEST_F(PlatformJniTest, ReadyAndChannelComeFromTheJavaSide) {
    StartBridge();
    Configure("ready", "true");
    EXPECT_TRUE(PavorGame::IsAdReady());
    Configure("ready", "false");
    EXPECT_FALSE(PavorGame::IsAdReady());
    // Switching the channel while the bridge runs shows that the name is asked for anew, not kept
    // from the first query.
    for (const char* channel : {"xiaomiAd", "oppoAd"}) {
        Configure("platform", channel);
        EXPECT_EQ(PavorGame::GetPlatformName(), std::optional<std::string>(channel));
    }
    // A null string from Java must come out as no value, distinct from the empty string expected
    // when the activity is absent.
    Configure("platform", "<null>");
    EXPECT_EQ(PavorGame::GetPlatformName(), std::nullopt);
}

TEST_F(PlatformJniTest, ARewardFromAJavaThreadReachesItsHandlerAndTheDelayedCallOnTheMainThread) {
    StartBridge();
    auto& screen = Screen();
    screen.WatchVideo();
    // The reward follows the answer by 0.1 s, so once it is there the answer has been recorded
    // too.
    ASSERT_TRUE(StepUntil(*world, [&] { return screen.rewards > 0; }));
    const auto mainThread = std::this_thread::get_id();
    EXPECT_EQ(screen.answers, std::vector<std::string>{"success"});
    EXPECT_EQ(screen.answerThreads, std::vector<std::thread::id>{mainThread});
    EXPECT_EQ(screen.rewardThread, mainThread);
    // The delay starts at the answer, so the reward cannot come before 0.1 s on the engine's
    // clock. The small tolerance absorbs rounding.
    EXPECT_GE(screen.rewardTime, 0.1 - 1e-9);
}

TEST_F(PlatformJniTest, ADoubledOrNullAnswerGrantsAtMostOneReward) {
    StartBridge();
    Configure("reward", "success,success");
    auto& doubled = Screen();
    doubled.WatchVideo();
    // Changed between the two requests: the first screen expects two successes, the second a null
    // followed by a success. The null counts as the one answer and arrives as an empty string, so
    // the success behind it grants nothing.
    Configure("reward", "<null>,success");
    auto& nullFirst = Screen();
    nullFirst.WatchVideo();
    ASSERT_TRUE(StepUntil(*world, [&] { return doubled.rewards > 0; }));
    Settle();
    // Longer than the 0.1 s reward delay, so a second reward wrongly scheduled by a late answer
    // would be counted by now.
    world->RunFor(0.5);
    EXPECT_EQ(doubled.rewards, 1);
    EXPECT_EQ(doubled.answers, std::vector<std::string>{"success"});
    EXPECT_EQ(nullFirst.rewards, 0);
    EXPECT_EQ(nullFirst.answers, std::vector<std::string>{""});
}

TEST_F(PlatformJniTest, AnAnswerAfterTheFirstWasDeliveredAndItsProxyReleasedGrantsNothing) {
    AndroidManager& manager = StartBridge();
    auto& screen = Screen();
    screen.WatchVideo();
    ASSERT_TRUE(StepUntil(*world, [&] { return screen.rewards > 0; }));
    // Every request, the login's included, has had its answer and let its proxy go.
    ASSERT_TRUE(StepUntil(*world, [&] { return manager.PendingRequests() == 0; }));

    ASSERT_TRUE(engine::Java::Current()
                    ->CallVoid(activity, "answerLastRewardAgain", {std::string("success")})
                    .ok);
    Settle();
    world->RunFor(0.5);
    EXPECT_EQ(screen.rewards, 1);
    EXPECT_EQ(screen.answers, std::vector<std::string>{"success"});
    // Proves that the repeated answer did reach the native side and was turned away there; the
    // unchanged counts alone would also fit an answer that never arrived.
    EXPECT_TRUE(world->Log().Contains(
        "RewardListener.CallBack on a proxy whose handler is disposed", spdlog::level::warn));
}

TEST_F(PlatformJniTest, WithoutTheBridgeComponentNothingReachesJava) {
    // With no bridge component the queries fall back to false and no value, and each operation
    // logs its own line. OpenAdSplash reports under the name __OpenAd.
    EXPECT_FALSE(PavorGame::IsAdReady());
    EXPECT_EQ(PavorGame::GetPlatformName(), std::nullopt);
    PavorGame::Shock(1, 2);
    PavorGame::OpenAdSplash();
    EXPECT_TRUE(world->Log().Contains("PavorGame __IsAdReady manager is null"));
    EXPECT_TRUE(world->Log().Contains("PavorGame __GetPlatformName manager is null"));
    EXPECT_TRUE(world->Log().Contains("PavorGame __Shock manager is null"));
    EXPECT_TRUE(world->Log().Contains("PavorGame __OpenAd manager is null"));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(PlatformJniTest, WithoutTheHostActivityNothingReachesJava) {
    // Java would say ready, so the false expected below can only come from the missing activity.
    Configure("ready", "true");
    // Must precede StartBridge, which is when the component looks the activity up.
    Configure("activity", "absent");
    AndroidManager& manager = StartBridge();
    EXPECT_FALSE(manager.AUM);
    EXPECT_FALSE(PavorGame::IsAdReady());
    // An empty string, not the missing value seen without a bridge: the component exists but has
    // no activity to ask.
    EXPECT_EQ(PavorGame::GetPlatformName(), std::optional<std::string>(""));
    Screen().WatchVideo();
    Settle();
    EXPECT_TRUE(world->Log().Contains("!!!AndroidManager AUM is null"));
    // The fixture took its own reference to the activity in SetUp, so the record stays readable
    // while the host reports none.
    EXPECT_TRUE(Calls().empty());
}

TEST_F(PlatformJniTest, ASuccessfulLoginFetchesTokenAndProfile) {
    Configure("token", R"({"token":"tk-90210x","ssoid":"mine","channel":3})");
    Configure("userInfo", R"({"ssoid":"other","userName":"玩家","email":"e@x","mobile":"1"})");
    StartBridge();
    ASSERT_TRUE(StepUntil(*world, [] {
        // The two fields are filled by separate answers, token first and profile second, so both
        // have to be awaited.
        return !PavorGame::userManger->ssoid.empty() && !PavorGame::userManger->userName.empty();
    }));
    const auto& user = *PavorGame::userManger;
    EXPECT_EQ(user.token, "tk-90210x");
    // Both answers carry an ssoid; the one that came with the token must survive the profile's
    // "other".
    EXPECT_EQ(user.ssoid, "mine");
    EXPECT_EQ(user.channel, 3);
    EXPECT_EQ(user.adId, "");
    EXPECT_EQ(user.userName, "玩家");
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"doLogin(listener)", "doGetTokenAndSsoid(listener)",
                                        "doGetUserInfo(listener)"}));
    // The token must not be written to the log along the way.
    EXPECT_FALSE(world->Log().Contains("tk-90210x"));
}

TEST_F(PlatformJniTest, AFailedLoginShowsItsToastAndFetchesNothing) {
    Configure("login", "fail");
    StartBridge();
    std::vector<std::string> seen;
    // Each look empties the host's record, so the calls are gathered in seen; otherwise the first
    // would be lost before the second came.
    const auto look = [&] {
        for (std::string& call : Calls())
            seen.push_back(std::move(call));
    };
    ASSERT_TRUE(StepUntil(*world, [&] {
        look();
        return seen.size() >= 2;
    }));
    Settle();  // time for requests that must not come
    look();
    EXPECT_EQ(seen, (std::vector<std::string>{"doLogin(listener)", "showToast(LoginFailed)"}));
}

}  // namespace
