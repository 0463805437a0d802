/*
 * Drives TimerScheduler through a stepped test world, with the engine's timer system doing the
 * counting underneath. The fixture installs that system, and the tests reach the scheduler through
 * Instance() and move time forward with Step. They cover the single instance, game-time scaling,
 * and which timers the scheduler may clear. The last test does without the fixture, so its world
 * has no timer system.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/timer/TimerSystem.h"
#include "framework/TimerScheduler.h"
#include "tests/support/TestWorld.h"

using engine::Ref;

class TimerSchedulerTest : public ::testing::Test {
protected:
    voxa::test::TestWorld world;
    // Must stay declared after world: members are initialized in declaration order, and this one
    // needs world's engine.
    engine::TimerSystem& timers = engine::InstallTimers(world.Engine());
};

TEST_F(TimerSchedulerTest, OneInstanceOnAnObjectOfItsOwn) {
    TimerScheduler* scheduler = TimerScheduler::Instance();
    ASSERT_NE(scheduler, nullptr);
    EXPECT_EQ(TimerScheduler::Instance(), scheduler);
    EXPECT_EQ(scheduler->Owner().Name(), "[TimerScheduler]");
    Ref<TimerScheduler> copy(engine::SceneObject::Create("X").AddComponent<TimerScheduler>());
    world.Step();
    // The second component is gone after one step, so the Ref to it reads as empty, while the
    // first instance stays and no error is logged.
    EXPECT_FALSE(copy);
    EXPECT_EQ(TimerScheduler::Instance(), scheduler);
    EXPECT_EQ(world.Log().Count(spdlog::level::err), 0u);
}

TEST_F(TimerSchedulerTest, TimersRunInGameTimeAndClear) {
    TimerScheduler& scheduler = *TimerScheduler::Instance();
    int shots = 0, ticks = 0;
    scheduler.Once(0.8f, [&] { ++shots; });
    engine::TimerHandle every = scheduler.Every(0.5f, [&] { ++ticks; });
    world.Time().timeScale = 0.0;
    // Two seconds of frames at time scale 0 must fire neither timer.
    world.Step(100, 0.02);
    EXPECT_EQ(shots + ticks, 0);
    world.Time().timeScale = 1.0;
    // The 0.8 s shot is passed once, and the 0.5 s repeat ticks once, its next tick being due at
    // 1.0 s.
    world.Step(41, 0.02);  // 0.82 s
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(scheduler.Clear(every));
    EXPECT_FALSE(scheduler.Clear(every));
    world.Step(100, 0.02);
    EXPECT_EQ(ticks, 1);
    // The one-shot is finished and the repeat was cleared, so nothing is left active.
    EXPECT_EQ(scheduler.ActiveCount(), 0u);
}

TEST_F(TimerSchedulerTest, GoingAwayClearsOnlyTheTimersItStarted) {
    int mine = 0, others = 0;
    TimerScheduler::Instance()->Every(0.1f, [&] { ++mine; });
    TimerScheduler::Instance()->Once(0.3f, [&] { ++mine; });
    timers.Every(0.1f, [&] { ++others; });
    engine::DestroyImmediate(&TimerScheduler::Instance()->Owner());
    world.Step(31, 0.02);  // 0.62 s
    EXPECT_EQ(mine, 0);
    // Ticks at 0.1 to 0.6 s; the 31st frame keeps the sixth clear of rounding at exactly 0.6 s.
    EXPECT_EQ(others, 6);

    // A new scheduler starts afresh.
    TimerScheduler::Instance()->Once(0.1f, [&] { ++mine; });
    world.Step(10, 0.02);
    EXPECT_EQ(mine, 1);
}

TEST_F(TimerSchedulerTest, ClearsOnlyItsOwnTimers) {
    engine::TimerHandle foreign = timers.Once(1.0f, [] {});
    EXPECT_FALSE(TimerScheduler::Instance()->Clear(foreign));
    EXPECT_TRUE(timers.Queue().IsActive(foreign));
}

TEST(TimerSchedulerWithoutTimersTest, ReportsThatItCannotRunTimers) {
    voxa::test::TestWorld world;
    TimerScheduler* scheduler = TimerScheduler::Instance();
    ASSERT_NE(scheduler, nullptr);
    // Without a timer system the caller gets a null handle, and the reason goes to the log as
    // errors.
    EXPECT_TRUE(scheduler->Once(1.0f, [] {}).IsNull());
    EXPECT_TRUE(world.Log().Contains("no timer system", spdlog::level::err));
    EXPECT_TRUE(world.Log().Contains("not installed", spdlog::level::err));
}
