#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/java/Java.h"
#include "engine/java/JniBridge.h"
#include "tests/support/Unavailable.h"

using engine::JavaArg;
using engine::JavaObject;
using engine::JavaValue;
using namespace std::chrono_literals;

// The JVM turns SIGSEGV into Java exceptions (implicit null checks), so AddressSanitizer must leave
// that signal alone; LeakSanitizer cannot walk the JVM's own threads and crashes at exit. Only read
// when AddressSanitizer is linked in.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace {

constexpr const char* kListener = "org.voxa.bridgetest.Listener";

// One JVM per test process, started by the first test that needs it; -Xcheck:jni turns misuse of
// JNI into warnings in the log (or a stop) instead of silent damage.
class JniBridgeTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (bridge_ || !startError_.empty()) return;
        engine::JvmOptions options;
        options.classPath = {VOXA_JAVA_TEST_HOST_JAR};
        options.vmOptions = {"-Xcheck:jni"};
        bridge_ = engine::JniBridge::StartEmbedded(options, &startError_).release();
    }

    void SetUp() override {
        if (!bridge_) VOXA_SKIP_OR_FAIL("no JVM could be started: " << startError_);
        activity_ = bridge_->CurrentActivity();
        ASSERT_TRUE(activity_);
    }

    // Whatever -Xcheck:jni finds (a call that skipped an exception check, a leaked reference)
    // fails the test that caused it.
    void TearDown() override {
        for (const engine::LogLine& line : log_.Lines())
            EXPECT_EQ(line.text.find("JVM:"), std::string::npos) << line.text;
    }

    std::string LastCall() { return *bridge_->CallString(activity_, "lastCall").AsString(); }

    // Lives until the process ends, as the JVM does.
    static inline engine::JniBridge* bridge_ = nullptr;
    static inline std::string startError_;
    JavaObject activity_;
    engine::LogCapture log_;
    const std::thread::id mainThread_ = std::this_thread::get_id();
};

// Records calls from the Java side; answers `ask` with a fixed text.
struct Recorder {
    std::mutex mutex;
    std::vector<std::string> calls;

    engine::JavaProxyHandler Handler() {
        return [this](std::string_view method, const std::vector<JavaValue>& args) -> JavaValue {
            std::lock_guard lock(mutex);
            std::string call(method);
            for (const JavaValue& arg : args)
                call += " " + engine::DescribeJavaValue(arg);
            calls.push_back(call);
            if (method == "ask") return std::string("answer to ") + std::get<std::string>(args[0]);
            if (method == "check") return std::get<std::int32_t>(args[0]) == 7;
            return {};
        };
    }
    std::vector<std::string> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }
};

TEST_F(JniBridgeTest, FindsClassesAndReadsTheCurrentActivityStaticField) {
    const engine::JavaClass player = bridge_->FindClass("org/voxa/player/VoxaPlayer");
    ASSERT_TRUE(player);
    EXPECT_EQ(player.Name(), "org.voxa.player.VoxaPlayer");
    EXPECT_TRUE(bridge_->GetStaticObjectField(player, "currentActivity"));

    EXPECT_FALSE(bridge_->FindClass("org.voxa.player.Missing"));
    EXPECT_TRUE(log_.Contains("org.voxa.player.Missing", spdlog::level::err));
    EXPECT_FALSE(bridge_->GetStaticObjectField(player, "missingField"));
    EXPECT_TRUE(log_.Contains("missingField", spdlog::level::err));
}

TEST_F(JniBridgeTest, PassesEachArgumentKindInOrder) {
    Recorder recorder;
    auto listener = bridge_->MakeProxy(kListener, recorder.Handler());
    ASSERT_NE(listener, nullptr);
    ASSERT_TRUE(bridge_->CallVoid(activity_, "record", {-5, "暂无视频广告", true, *listener}).ok);
    EXPECT_EQ(LastCall(), "record(-5, 暂无视频广告, true, listener)");
    ASSERT_TRUE(bridge_->CallVoid(activity_, "recordFlags", {false, true}).ok);
    EXPECT_EQ(LastCall(), "recordFlags(false, true)");
    ASSERT_TRUE(
        bridge_->CallVoid(activity_, "record", {0, "", false, JavaArg::ObjectOf({}, kListener)})
            .ok);
    EXPECT_EQ(LastCall(), "record(0, , false, null)");
}

TEST_F(JniBridgeTest, AnswersBoolAndStringResults) {
    EXPECT_TRUE(bridge_->CallBool(activity_, "isEven", {4}).AsBool());
    const engine::JavaResult odd = bridge_->CallBool(activity_, "isEven", {3});
    EXPECT_TRUE(odd.ok);
    EXPECT_FALSE(odd.AsBool());

    const std::string text = "钻石不足 \xF0\x9F\x98\x80";
    EXPECT_EQ(bridge_->CallString(activity_, "echo", {text}).AsString(), text);
    // Java receives real UTF-16: the emoji as one surrogate pair, bad bytes as U+FFFD.
    EXPECT_EQ(bridge_->CallString(activity_, "codeUnits", {"\xF0\x9F\x98\x80|\xFF"}).AsString(),
              "d83d de00 7c fffd");

    const engine::JavaResult none = bridge_->CallString(activity_, "nothing");
    EXPECT_TRUE(none.ok);
    EXPECT_TRUE(engine::IsNull(none.value));
    EXPECT_EQ(none.AsString(), std::nullopt);
}

TEST_F(JniBridgeTest, AJavaExceptionIsAFailedResultAndLogged) {
    const engine::JavaResult result = bridge_->CallVoid(activity_, "fail", {"no ad network"});
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("java.lang.IllegalStateException: no ad network"),
              std::string::npos)
        << result.error;
    EXPECT_TRUE(log_.Contains("IllegalStateException", spdlog::level::err));
    // Nothing is left pending: the next call works.
    EXPECT_TRUE(bridge_->CallBool(activity_, "isEven", {2}).AsBool());
}

TEST_F(JniBridgeTest, AMissingMethodOrWrongSignatureIsAFailedResultAndLogged) {
    struct Case {
        const char* method;
        std::vector<JavaArg> args;
        engine::JavaResultKind result;
    };
    const std::vector<Case> cases{
        {"noSuchMethod", {}, engine::JavaResultKind::Void},
        {"isEven", {"4"}, engine::JavaResultKind::Bool},
        {"isEven", {4}, engine::JavaResultKind::String},
        {"record", {1, "a", true}, engine::JavaResultKind::Void},
    };
    for (const Case& c : cases) {
        log_.Clear();
        const engine::JavaResult result = bridge_->Call(activity_, c.method, c.args, c.result);
        EXPECT_FALSE(result.ok) << c.method;
        EXPECT_NE(result.error.find("has no method"), std::string::npos) << result.error;
        EXPECT_TRUE(log_.Contains(c.method, spdlog::level::err)) << c.method;
    }
    EXPECT_FALSE(bridge_->CallVoid({}, "record").ok);
    // An object that is not of the parameter's type never reaches the JVM.
    log_.Clear();
    const engine::JavaResult wrongType = bridge_->CallVoid(
        activity_, "record", {1, "a", true, JavaArg::ObjectOf(activity_, kListener)});
    EXPECT_FALSE(wrongType.ok);
    EXPECT_NE(wrongType.error.find("is a org.voxa.bridgetest.TestActivity, not a"),
              std::string::npos)
        << wrongType.error;
    EXPECT_TRUE(bridge_->CallBool(activity_, "isEven", {2}).AsBool());
}

TEST_F(JniBridgeTest, AProxyAnswersJavaCallsOnTheCallersThread) {
    Recorder recorder;
    auto listener = bridge_->MakeProxy(kListener, recorder.Handler());
    ASSERT_NE(listener, nullptr);
    const engine::JavaResult result =
        bridge_->CallString(activity_, "askNow", {*listener, "ready?"});
    // check(7) is answered true by the handler; count() got null and reads as 0 in Java.
    EXPECT_EQ(result.AsString(), "answer to ready?|true|0");
    EXPECT_EQ(recorder.Calls(), (std::vector<std::string>{"onEvent \"ready?\" 42 true",
                                                          "ask \"ready?\"", "check 7", "count"}));
}

TEST_F(JniBridgeTest, AProxyIsCalledFromAJavaThreadOfTheHostAndMayCallJavaFromThere) {
    // As a reward handler that shows a toast does: a call into Java from the SDK's own thread.
    std::promise<std::string> seen;
    auto listener = bridge_->MakeProxy(
        kListener, [&](std::string_view method, const std::vector<JavaValue>& args) -> JavaValue {
            const engine::JavaResult toast =
                bridge_->CallVoid(activity_, "recordFlags", {true, false});
            seen.set_value(std::string(method) + " " + engine::DescribeJavaValue(args.at(0)) + " " +
                           engine::DescribeJavaValue(args.at(1)) +
                           (std::this_thread::get_id() != mainThread_ ? " off main" : " on main") +
                           (toast.ok ? " toast" : " no toast"));
            return {};
        });
    ASSERT_NE(listener, nullptr);
    auto answer = seen.get_future();
    ASSERT_TRUE(bridge_->CallVoid(activity_, "eventFromThread", {*listener, "success", 3}).ok);
    ASSERT_EQ(answer.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(answer.get(), "onEvent \"success\" 3 off main toast");
    EXPECT_EQ(LastCall(), "recordFlags(true, false)");
}

TEST_F(JniBridgeTest, AProxyCalledAfterItsDisposalAnswersNullAndLogs) {
    Recorder recorder;
    auto listener = bridge_->MakeProxy(kListener, recorder.Handler());
    ASSERT_NE(listener, nullptr);
    ASSERT_TRUE(bridge_->CallVoid(activity_, "keep", {*listener}).ok);
    EXPECT_EQ(bridge_->CallString(activity_, "askKeptFromThread", {"first"}).AsString(),
              "answer to first");
    listener.reset();
    EXPECT_EQ(bridge_->CallString(activity_, "askKeptFromThread", {"second"}).AsString(), "null");
    EXPECT_EQ(recorder.Calls(), std::vector<std::string>{"ask \"first\""});
    EXPECT_TRUE(log_.Contains("disposed", spdlog::level::warn));
}

TEST_F(JniBridgeTest, ObjectMethodsOfAProxyAreAnsweredInJava) {
    Recorder recorder;
    auto listener = bridge_->MakeProxy(kListener, recorder.Handler());
    auto other = bridge_->MakeProxy(kListener, recorder.Handler());
    ASSERT_TRUE(listener && other);
    const auto text =
        bridge_->CallString(activity_, "objectMethods", {*listener, *other}).AsString();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->rfind("true true false false org.voxa.bridgetest.Listener@", 0), 0u) << *text;
    EXPECT_TRUE(recorder.Calls().empty());
}

TEST_F(JniBridgeTest, AProxyOfAMissingInterfaceOrOfAClassIsRefused) {
    EXPECT_EQ(bridge_->MakeProxy("org.voxa.bridgetest.NoSuchListener", nullptr), nullptr);
    EXPECT_EQ(bridge_->MakeProxy("org.voxa.bridgetest.TestActivity", nullptr), nullptr);
    EXPECT_TRUE(log_.Contains("not an interface", spdlog::level::err));
}

TEST_F(JniBridgeTest, CallsFromANativeThreadAttachItOnTheirOwn) {
    engine::JavaResult result;
    std::thread worker([&] { result = bridge_->CallString(activity_, "echo", {"from a worker"}); });
    worker.join();
    EXPECT_EQ(result.AsString(), "from a worker");
}

TEST_F(JniBridgeTest, ManyCallsLeaveNoLocalReferencesBehind) {
    // With -Xcheck:jni the JVM warns as soon as a native frame holds more local references than
    // it planned for; every call here makes a Java string.
    int matches = 0;
    for (int i = 0; i < 100000; ++i)
        matches += bridge_->CallBool(activity_, "sameLength", {"abc", 3}).AsBool() ? 1 : 0;
    EXPECT_EQ(matches, 100000);
    EXPECT_FALSE(log_.Contains("JNI local refs")) << "local references leak";
    EXPECT_EQ(log_.Count(spdlog::level::warn), 0u);
}

TEST_F(JniBridgeTest, ABridgeStartedAgainJoinsTheRunningJvm) {
    std::string error;
    auto again = engine::JniBridge::StartEmbedded({}, &error);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(again->Vm(), bridge_->Vm());
    EXPECT_TRUE(again->CallBool(again->CurrentActivity(), "isEven", {8}).AsBool());
    // As on Android, where the host hands over its JVM.
    auto attached = engine::JniBridge::Attach(bridge_->Vm(), &error);
    ASSERT_NE(attached, nullptr) << error;
    EXPECT_TRUE(attached->CallBool(attached->CurrentActivity(), "isEven", {8}).AsBool());
    EXPECT_EQ(engine::JniBridge::Attach(nullptr, &error), nullptr);
}

}  // namespace
