#include <gtest/gtest.h>
#include <spdlog/sinks/sink.h>

#include <atomic>
#include <thread>

#include "engine/core/Log.h"

namespace {

TEST(LogCapture, SeesItsOwnLinesOnlyWhileItLives) {
    engine::LogCapture outer;
    {
        engine::LogCapture inner;
        spdlog::warn("first");
        EXPECT_TRUE(inner.Contains("first", spdlog::level::warn));
    }
    spdlog::info("second");
    EXPECT_TRUE(outer.Contains("first"));
    EXPECT_TRUE(outer.Contains("second"));
    EXPECT_EQ(outer.Count(spdlog::level::warn), 1u);
}

// Answers from other threads (an SDK, an audio device) may log while a test's captures are made
// and torn down.
TEST(LogCapture, CapturesMayComeAndGoWhileAnotherThreadLogs) {
    engine::InitLogging();
    // Keep the chatter off the console: the console is the logger's first sink.
    auto& console = spdlog::default_logger()->sinks().front();
    const auto consoleLevel = console->level();
    console->set_level(spdlog::level::warn);
    std::atomic<bool> stop{false};
    std::thread chatter([&] {
        while (!stop)
            spdlog::debug("chatter");
    });
    for (int i = 0; i < 2000; ++i) {
        engine::LogCapture capture;
        spdlog::debug("main {}", i);
        ASSERT_TRUE(capture.Contains("main " + std::to_string(i)));
    }
    stop = true;
    chatter.join();
    console->set_level(consoleLevel);
}

}  // namespace
