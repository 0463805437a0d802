/*
 * Checks the life cycle of a JavaProxyTarget, which passes calls made through Invoke to a C++
 * handler until Dispose ends it. Calls after that, and calls whose handler throws, answer null and
 * leave a log line, which a LogCapture created beforehand picks up. The threaded tests cover
 * Dispose during a running call: from another thread it waits for the handler, and from inside the
 * handler it must return so that the call can finish.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/java/JavaProxyTarget.h"

using engine::JavaProxyTarget;
using engine::JavaValue;
using namespace std::chrono_literals;

namespace {

TEST(JavaProxyTargetTest, PassesCallsToTheHandlerUntilDisposedThenAnswersNullAndLogs) {
    engine::LogCapture log;
    int calls = 0;
    JavaProxyTarget target(
        "org.example.Listener", [&](std::string_view method, const std::vector<JavaValue>& args) {
            ++calls;
            return JavaValue(std::string(method) + ":" + engine::DescribeJavaValue(args.at(0)));
        });
    EXPECT_EQ(target.Invoke("ask", {7}), JavaValue(std::string("ask:7")));
    target.Dispose();
    EXPECT_TRUE(target.IsDisposed());
    EXPECT_TRUE(engine::IsNull(target.Invoke("ask", {8})));
    EXPECT_EQ(calls, 1);
    // The refused call counts neither here nor in the handler's own counter.
    EXPECT_EQ(target.Calls(), 1u);
    EXPECT_TRUE(log.Contains("org.example.Listener.ask", spdlog::level::warn));
}

TEST(JavaProxyTargetTest, AHandlerThatThrowsIsLoggedAndAnsweredNull) {
    engine::LogCapture log;
    JavaProxyTarget target("org.example.Listener", [](std::string_view, const auto&) -> JavaValue {
        throw std::runtime_error("broken listener");
    });
    EXPECT_TRUE(engine::IsNull(target.Invoke("ask", {})));
    EXPECT_TRUE(log.Contains("broken listener", spdlog::level::err));
}

TEST(JavaProxyTargetTest, DisposeWaitsForACallRunningOnAnotherThread) {
    std::promise<void> entered;
    std::atomic<bool> finished = false;
    auto state = std::make_shared<int>(0);
    auto target = std::make_shared<JavaProxyTarget>(
        "org.example.Listener", [&, state](std::string_view, const auto&) -> JavaValue {
            entered.set_value();
            std::this_thread::sleep_for(100ms);
            *state += 1;
            finished = true;
            return {};
        });
    std::thread java([target] { target->Invoke("onEvent", {}); });
    // Makes sure the handler is running before Dispose is called; otherwise Dispose could come
    // first, the call would be refused and finished would stay false.
    entered.get_future().wait();
    target->Dispose();
    // Once Dispose returns, the handler has finished and nothing of it is left.
    EXPECT_TRUE(finished);
    // The handler holds its own copy of state, so a count of 1 means that Dispose has destroyed
    // the handler too.
    EXPECT_EQ(state.use_count(), 1);
    java.join();
}

TEST(JavaProxyTargetTest, AHandlerMayDisposeItsOwnTargetAndFinishesItsCall) {
    JavaProxyTarget* self = nullptr;
    auto target = std::make_shared<JavaProxyTarget>(
        "org.example.Listener", [&](std::string_view, const auto&) -> JavaValue {
            self->Dispose();
            return std::string("still here");
        });
    // Must be set before the thread starts, because the handler reads self by reference and would
    // otherwise call through null.
    self = target.get();
    JavaValue answer;
    std::thread java([&] { answer = target->Invoke("ask", {}); });
    java.join();
    EXPECT_EQ(answer, JavaValue(std::string("still here")));
    EXPECT_TRUE(target->IsDisposed());
    EXPECT_TRUE(engine::IsNull(target->Invoke("ask", {})));
}

}  // namespace
