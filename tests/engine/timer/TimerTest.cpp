/*
 * Tests timers on two levels: a bare TimerQueue that is moved forward by hand, and the TimerSystem
 * that an engine steps with its frames. The queue tests fix the order of firing, catching up after
 * a long step and what callbacks may do to the queue while it is advancing. The system tests run
 * frames through a TestWorld and check that timers follow the game's time scale, its objects and
 * its shutdown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/timer/TimerQueue.h"
#include "engine/timer/TimerSystem.h"
#include "tests/support/TestWorld.h"

using engine::TimerHandle;
using engine::TimerQueue;

TEST(TimerQueueTest, RepeatingTimerCatchesUpOncePerIntervalAndOneShotFiresOnce) {
    TimerQueue queue;
    int ticks = 0, shots = 0;
    queue.Every(1.0, [&] { ++ticks; });
    queue.Once(2.5, [&] { ++shots; });
    queue.Advance(0.9);
    EXPECT_EQ(ticks, 0);
    queue.Advance(3.2);  // now 4.1: due at 1, 2, 3, 4
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(shots, 1);
    // At 14.1 the one-shot, already fired at 2.5, stays silent, and the repeating timer is the one
    // still active.
    queue.Advance(10.0);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(queue.ActiveCount(), 1u);
}

TEST(TimerQueueTest, FiresInDueOrderWithinOneAdvance) {
    TimerQueue queue;
    std::vector<int> order;
    queue.Every(1.0, [&] { order.push_back(1); });
    queue.Once(1.5, [&] { order.push_back(15); });
    queue.Once(0.5, [&] { order.push_back(5); });
    queue.Advance(2.0);
    // The due times are 0.5, 1.0, 1.5 and 2.0. The repeating timer must rejoin the order after
    // each firing, not run its two turns in a row, and a timer due exactly at the new time still
    // fires.
    EXPECT_EQ(order, (std::vector<int>{5, 1, 15, 1}));
}

TEST(TimerQueueTest, CallbackClearsItselfAndAnotherTimer) {
    TimerQueue queue;
    int a = 0, b = 0;
    // Declared ahead of the callback, which captures both by reference. They are read during
    // Advance, when both have been assigned.
    TimerHandle self, other;
    self = queue.Every(1.0, [&] {
        ++a;
        EXPECT_TRUE(queue.Clear(self));
        EXPECT_TRUE(queue.Clear(other));
    });
    other = queue.Every(1.0, [&] { ++b; });  // same moment, made later: would fire next
    queue.Advance(5.0);
    // Five intervals fit into this step, so a count of 1 shows that clearing a timer from its own
    // callback also stops its catching up.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(queue.IsActive(self));
    EXPECT_FALSE(queue.Clear(self));
    EXPECT_EQ(queue.ActiveCount(), 0u);
}

TEST(TimerQueueTest, TimersAddedByACallbackWaitForTheNextAdvance) {
    TimerQueue queue;
    int rearmed = 0;
    std::function<void()> rearm = [&] {
        ++rearmed;
        // With no delay the new timer is due at once. If it joined the Advance in progress, the
        // callback would re-arm itself forever.
        queue.Once(0.0, rearm);
    };
    queue.Once(1.0, rearm);
    queue.Advance(1.0);
    EXPECT_EQ(rearmed, 1);
    queue.Advance(0.1);
    EXPECT_EQ(rearmed, 2);
    // A callback that adds a timer with a delay counts it from the queue's time.
    int late = 0;
    queue.ClearAll();
    queue.Once(0.5, [&] { queue.Once(1.0, [&] { ++late; }); });
    // The queue stands at 1.1 here, so the outer timer fires at 1.6 and the inner one is due at
    // 2.6. It is still waiting at 2.5 and has fired at 2.7.
    queue.Advance(0.5);
    queue.Advance(0.9);
    EXPECT_EQ(late, 0);
    queue.Advance(0.2);
    EXPECT_EQ(late, 1);
}

TEST(TimerQueueTest, RefusesEndlessIntervalsAndMissingCallbacks) {
    // Present for its log, which must receive one error for each of the three refused calls.
    voxa::test::TestWorld world;
    TimerQueue queue;
    EXPECT_TRUE(queue.Every(0.0, [] {}).IsNull());
    EXPECT_TRUE(queue.Every(-1.0, [] {}).IsNull());
    EXPECT_TRUE(queue.Once(1.0, nullptr).IsNull());
    EXPECT_EQ(world.Log().Count(spdlog::level::err), 3u);
    EXPECT_EQ(queue.ActiveCount(), 0u);
}

// Both handles belong to the first timer of their queue, so a handle that held no more than a
// position would match the wrong timer in b.
TEST(TimerQueueTest, HandleFromAnotherQueueClearsNothing) {
    TimerQueue a, b;
    TimerHandle inA = a.Once(1.0, [] {});
    b.Once(1.0, [] {});
    EXPECT_FALSE(b.Clear(inA));
    EXPECT_EQ(b.ActiveCount(), 1u);
}

class TimerSystemTest : public ::testing::Test {
protected:
    // Must stay above timers, whose initializer needs the engine of an already built world.
    voxa::test::TestWorld world;
    engine::TimerSystem& timers = engine::InstallTimers(world.Engine());
};

TEST_F(TimerSystemTest, InstallIsIdempotent) {
    EXPECT_EQ(&engine::InstallTimers(world.Engine()), &timers);
    EXPECT_EQ(engine::TimerSystem::Current(), &timers);
}

struct ScaleCase {
    double timeScale;
    double realSec;  // real time run
    int ticks;       // of a 1 s repeating timer
    bool shotFired;  // a 2 s one-shot
};

class TimerTimeScaleTest : public TimerSystemTest,
                           public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimerTimeScaleTest, TimersCountScaledGameTime) {
    const ScaleCase& c = GetParam();
    int ticks = 0;
    bool shot = false;
    timers.Every(1.0, [&] { ++ticks; });
    timers.Once(2.0, [&] { shot = true; });
    world.Time().timeScale = c.timeScale;
    // Fifty frames of 0.02 s make one real second; the scale is applied to the frame's time by the
    // world, not by the test.
    world.Step(static_cast<int>(c.realSec * 50), 0.02);
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(shot, c.shotFired);
}

// The real times lie just before or after a due moment. At scale 0.5, 3.9 s is 1.95 s of game
// time, one tick and no shot, while 4.1 s comes to about 2.05 s, two ticks and the shot.
INSTANTIATE_TEST_SUITE_P(
    Scales, TimerTimeScaleTest,
    ::testing::Values(ScaleCase{0.0, 5.0, 0, false}, ScaleCase{0.5, 3.9, 1, false},
                      ScaleCase{0.5, 4.1, 2, true}, ScaleCase{1.0, 2.1, 2, true},
                      ScaleCase{2.0, 1.1, 2, true}, ScaleCase{2.0, 0.9, 1, false}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) {
        // Test names may not contain a decimal point, so the values are written in tenths: 0.5 and
        // 3.9 give Scale5Tenths_39TenthsOfASecond.
        const ScaleCase& c = info.param;
        return "Scale" + std::to_string(static_cast<int>(c.timeScale * 10)) + "Tenths_" +
               std::to_string(static_cast<int>(c.realSec * 10)) + "TenthsOfASecond";
    });

TEST_F(TimerSystemTest, PauseHoldsTimersAndResumeGoesOn) {
    int fired = 0;
    timers.Once(1.0, [&] { ++fired; });
    world.Step(25, 0.02);  // 0.5 s
    world.Time().timeScale = 0.0;
    world.Step(500, 0.02);
    EXPECT_EQ(fired, 0);
    world.Time().timeScale = 1.0;
    // Brings the game time to 0.98 s, and the two frames after it to 1.02 s. Stopping on either
    // side of 1 s keeps rounding in the summed frames from deciding the result.
    world.Step(24, 0.02);
    EXPECT_EQ(fired, 0);
    world.Step(2, 0.02);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerSystemTest, TimerLinkedToADestroyedObjectNeverFires) {
    engine::SceneObject& owner = engine::SceneObject::Create("Owner");
    int fired = 0;
    TimerHandle h = timers.Once(
        0.1, [&] { ++fired; }, &owner);
    engine::DestroyImmediate(&owner);
    // The timer is gone as soon as its object is destroyed, not merely silent when it falls due.
    EXPECT_FALSE(timers.Queue().IsActive(h));
    world.Step(20);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimerSystemTest, ShutdownDropsWaitingTimers) {
    timers.Every(0.5, [] {});
    world.Engine().Shutdown();
    EXPECT_EQ(timers.Queue().ActiveCount(), 0u);
}
