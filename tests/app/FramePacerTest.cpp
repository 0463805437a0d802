/*
 * Tests when the frame loop has to sleep by itself and until when. Deadline returns nothing if the
 * display's swap already paces the loop, and otherwise a time point on a grid of the target rate.
 * The tests pass in made-up time points, so they need no real waiting.
 */
#include <gtest/gtest.h>

#include "engine/app/FramePacer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacerTest, AMatchingVsyncPacesTheLoopAlone) {
    FramePacer pacer;
    const Clock::time_point t0{};
    // A display at 61 Hz still counts as matching a target of 60.
    for (int hz : {60, 61}) {
        pacer.SetSwapRate(hz);
        EXPECT_FALSE(pacer.Deadline(60, t0)) << hz;
    }
    pacer.SetSwapRate(60);
    EXPECT_FALSE(pacer.Deadline(0, t0)) << "no target: as fast as the swap goes";
}

TEST(FramePacerTest, SleepsToASteadyGridWithoutVsyncOrOnFasterDisplays) {
    for (int hz : {0, 144}) {
        FramePacer pacer;
        pacer.SetSwapRate(hz);
        Clock::time_point start{};
        const auto first = pacer.Deadline(60, start);
        ASSERT_TRUE(first) << hz;
        EXPECT_NEAR(std::chrono::duration<double>(*first - start).count(), 1.0 / 60, 1e-6);
        // A frame that starts a little late does not push the grid back.
        const auto second = pacer.Deadline(60, *first + 2ms);
        ASSERT_TRUE(second);
        EXPECT_NEAR(std::chrono::duration<double>(*second - start).count(), 2.0 / 60, 1e-6);
    }
}

TEST(FramePacerTest, AVsyncThatDoesNotWaitIsNoLongerTrusted) {
    FramePacer pacer;
    pacer.SetSwapRate(60);
    Clock::time_point t{};
    // Frames 1 ms apart are far too short for a 60 Hz swap, so within 40 of them the pacer should
    // set its swap rate to 0 and return deadlines.
    for (int i = 0; i < 40 && !pacer.Deadline(60, t); ++i)
        t += 1ms;
    EXPECT_EQ(pacer.SwapRate(), 0);
    EXPECT_TRUE(pacer.Deadline(60, t + 1ms));

    // One that does wait keeps pacing the loop.
    FramePacer honest;
    honest.SetSwapRate(60);
    Clock::time_point u{};
    // 16 ms is slightly under the exact 16.67 ms period, so small rounding must not cost the swap
    // its role.
    for (int i = 0; i < 100; ++i, u += 16ms)
        ASSERT_FALSE(honest.Deadline(60, u)) << i;
    EXPECT_EQ(honest.SwapRate(), 60);
}

TEST(FramePacerTest, ALongStallRestartsTheGrid) {
    FramePacer pacer;
    const Clock::time_point start{};
    const auto first = pacer.Deadline(30, start);
    ASSERT_TRUE(first);
    const Clock::time_point late = *first + 1s;
    const auto next = pacer.Deadline(30, late);
    ASSERT_TRUE(next);
    // Counted from the late frame: the old grid's next point, 2/30 s after the start, is already
    // long past, and keeping to it would make the loop rush to catch up.
    EXPECT_NEAR(std::chrono::duration<double>(*next - late).count(), 1.0 / 30, 1e-6);
}

}  // namespace
}  // namespace engine
