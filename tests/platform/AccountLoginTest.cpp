// The account login at start-up, against a recording back-end whose listeners the test answers
// from threads of its own.
#include <gtest/gtest.h>

#include <thread>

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

// Matches the token in the tests' JSON texts. The log is searched for a piece of it without the
// prefix, so a partly printed token is caught too.
constexpr const char* kSecretToken = "tk-5f3a9c1e77";

class AccountLoginTest : public ::testing::Test {
protected:
    // The recording shares the bridge's state, so it is made before the bridge is moved away. The
    // bridge in turn is installed before AndroidManager is added, because the manager's start
    // sends the login request.
    AccountLoginTest() {
        auto bridge = std::make_unique<RecordingBridge>();
        recording = std::make_unique<Recording>(bridge->Shared());
        engine::Java::Install(std::move(bridge));
        engine::SceneObject::Create("Bridge").AddComponent<AndroidManager>();
        world->Step();
    }
    ~AccountLoginTest() override {
        // The world goes first, so its components are destroyed while PavorGame's static state and
        // the bridge are still there.
        world.reset();
        PavorGame::Reset();
        engine::Java::Install(nullptr);
    }

    // Answers the last request of `method` from another thread and lets the answer arrive.
    void Answer(const std::string& method, const char* answer, std::vector<JavaValue> args) {
        auto listener = recording->Listener(method);
        // A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_TRUE(listener) << method;
        // The thread is joined before the function returns, so the captured references stay valid.
        // The frames stepped afterwards let the answer take effect on the test's own thread.
        std::thread sdk([&] { listener->Invoke(answer, args); });
        sdk.join();
        world->Step(2);
    }
    void LogIn() { Answer("doLogin", "onSuccess", {1, std::string(R"({"data":"","code":0})")}); }

    // Searches the raw text of each line whatever its level, so a leak in an error counts like one
    // in an ordinary message.
    bool LogMentions(const std::string& text) const {
        for (const auto& line : world->Log().Lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
    AndroidInvoke::PavorUserManager& User() { return *PavorGame::userManger; }

    std::unique_ptr<Recording> recording;
    std::unique_ptr<voxa::test::TestWorld> world = std::make_unique<voxa::test::TestWorld>();
};

TEST_F(AccountLoginTest, ASuccessfulLoginAsksForTheTokenAndTheProfileAtOnce) {
    LogIn();
    EXPECT_EQ(recording->Methods(),
              (std::vector<std::string>{"doLogin", "doGetTokenAndSsoid", "doGetUserInfo"}));
    EXPECT_TRUE(world->Log().Contains("登录成功:"));
}

TEST_F(AccountLoginTest, AFailedLoginShowsItsToastAndAsksForNothingElse) {
    Answer("doLogin", "onFailed", {1, std::string("{}"), -3});
    // The additional frames give a wrongly sent follow-up request time to show up in the
    // recording.
    world->Step(5);
    EXPECT_EQ(recording->Methods(), (std::vector<std::string>{"doLogin", "showToast"}));
    EXPECT_EQ(recording->Calls().back().args, std::vector<JavaValue>{"LoginFailed"});
}

TEST_F(AccountLoginTest, TheTokenAnswerIsKeptAndLoggedWithoutTheToken) {
    LogIn();
    // An old value, to show that a member absent from the answer empties the field instead of
    // leaving it as it was.
    User().adId = "old-ad";
    Answer("doGetTokenAndSsoid", "onSuccess",
           {2, std::string(R"({"token":"tk-5f3a9c1e77","ssoid":"ss-1","channel":7})")});

    EXPECT_EQ(User().token, kSecretToken);
    EXPECT_EQ(User().ssoid, "ss-1");
    EXPECT_EQ(User().channel, 7);
    EXPECT_EQ(User().adId, "");  // no "adId" member
    EXPECT_TRUE(world->Log().Contains("   ssoid:ss-1     channel:7      adId:"));
    EXPECT_TRUE(world->Log().Contains("GetTokenSuccess,"));
    EXPECT_FALSE(LogMentions("5f3a9c1e77"));
}

TEST_F(AccountLoginTest, AProfileWithAnotherSsoidKeepsTheTokensSsoid) {
    LogIn();
    // The profile is answered first and carries an ssoid, channel and adId of its own. The token
    // answer that follows decides those three, while name, email and mobile stay as the profile
    // gave them.
    Answer("doGetUserInfo", "onSuccess",
           {3, std::string(R"({"ssoid":"other","userName":"小明","email":"a@b.c","mobile":"138",)"
                           R"("channel":9,"adId":"x"})")});
    Answer("doGetTokenAndSsoid", "onSuccess",
           {2, std::string(R"({"token":"t","ssoid":"mine","channel":7,"adId":"ad"})")});

    EXPECT_EQ(User().ssoid, "mine");
    EXPECT_EQ(User().channel, 7);
    EXPECT_EQ(User().adId, "ad");
    EXPECT_EQ(User().userName, "小明");
    EXPECT_EQ(User().email, "a@b.c");
    EXPECT_EQ(User().mobile, "138");
    EXPECT_TRUE(
        world->Log().Contains("GetUserInfoSuccess,userName:小明   email:a@b.c     mobile:138"));
}

TEST_F(AccountLoginTest, NullOrUnreadableAnswersKeepWhatWasThere) {
    LogIn();
    Answer("doGetTokenAndSsoid", "onSuccess",
           {2, std::string(R"({"token":"t","ssoid":"mine","channel":7,"adId":"ad"})")});
    struct Case {
        const char* name;
        // Not a plain string, so that the last case can hand over an empty value as Java's null.
        JavaValue json;
        // JSON null is the one case that counts as a success in the log, yet it must not change a
        // field either.
        bool logsSuccess;
    };
    const std::vector<Case> cases = {
        {"JSON null", std::string("null"), true},
        {"not JSON", std::string(R"({"token":"tk-5f3a9c1e77", "ssoid":)"), false},
        {"an array", std::string("[1,2]"), false},
        {"a member of the wrong kind", std::string(R"({"token":["tk-5f3a9c1e77"],"ssoid":"x"})"),
         false},
        {"a number token", std::string(R"({"token":51399177,"ssoid":"x"})"), false},
        {"Java null", JavaValue{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world->Log().Clear();
        // Starts another login, so that each case goes through the whole sequence of requests
        // again.
        User().BeginLogin();
        LogIn();
        Answer("doGetTokenAndSsoid", "onSuccess", {2, c.json});
        EXPECT_EQ(User().ssoid, "mine");
        EXPECT_EQ(User().token, "t");
        EXPECT_EQ(User().adId, "ad");
        EXPECT_EQ(world->Log().Contains("GetTokenSuccess,"), c.logsSuccess);
        // Some of the unreadable texts contain the token, so an error message that quotes its
        // input would be caught here.
        EXPECT_FALSE(LogMentions("5f3a9c1e77"));
        EXPECT_FALSE(LogMentions("51399177"));
    }
}

TEST_F(AccountLoginTest, FailedRequestsShowTheirToasts) {
    LogIn();
    Answer("doGetTokenAndSsoid", "onFailed", {2, std::string(""), 1});
    Answer("doGetUserInfo", "onFailed", {3, std::string(""), 1});
    std::vector<JavaValue> toasts;
    // Picks the toasts out from among the other requests and keeps their order.
    for (const auto& call : recording->Calls())
        if (call.method == "showToast") toasts.push_back(call.args.at(0));
    EXPECT_EQ(toasts, (std::vector<JavaValue>{"Get Token Failure", "Get UserInfo Failure"}));
}

}  // namespace
