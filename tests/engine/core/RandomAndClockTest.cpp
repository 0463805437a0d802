/*
 * Pins down the bounds and repeatability of the seeded generator, the text form of the clock and
 * the ways of replacing the system time. Replaced time is shared state behind Clock's static
 * calls, so a test has to end it before the next one runs: ManualClock does so by leaving its
 * scope, RunFrom needs a Reset.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

TEST(RandomTest, WholeNumbersCoverHalfOpenRange) {
    engine::Random r(42);
    std::set<int> seen;
    // With five possible values, 2000 draws leave practically no chance of missing one, and the
    // fixed seed makes the outcome repeatable.
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(5, 10);
        ASSERT_GE(v, 5);
        ASSERT_LT(v, 10);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    // An empty range is allowed and yields its lower bound.
    EXPECT_EQ(r.Range(3, 3), 3);
    EXPECT_EQ(r.Range(-4, -3), -4);
}

TEST(RandomTest, SameSeedSameSequence) {
    engine::Random a(7), b(7);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    const float f = a.Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
}

TEST(ClockTest, FormatParsesBackAndRejectsGarbage) {
    const auto t = engine::Clock::Make(2026, 1, 5, 10, 0, 0);
    EXPECT_EQ(engine::Clock::Format(t), "2026-01-05 10:00:00");
    EXPECT_EQ(engine::Clock::Parse("2026-01-05 10:00:00"), t);
    EXPECT_FALSE(engine::Clock::Parse("tomorrow"));
    EXPECT_FALSE(engine::Clock::Parse("2026-02-30 10:00:00"));
    EXPECT_FALSE(engine::Clock::Parse("2026-01-05 10:00:00x"));
}

TEST(ClockTest, ManualClockReplacesTheSystemClock) {
    {
        engine::ManualClock clock(engine::Clock::Make(2026, 12, 31, 23, 59, 59));
        EXPECT_EQ(engine::Clock::Today(), std::chrono::year{2026} / 12 / 31);
        clock.Advance(std::chrono::seconds(1));
        EXPECT_EQ(engine::Clock::Today(), std::chrono::year{2027} / 1 / 1);
    }
    EXPECT_GT(engine::Clock::Today().year(), std::chrono::year{2020});
}

TEST(ClockTest, AClockStartedAtATimeRunsOnAtThePaceItIsGiven) {
    double played = 0.0;
    engine::Clock::RunFrom(engine::Clock::Make(2026, 1, 5, 23, 59, 58),
                           [&played] { return played; });
    EXPECT_EQ(engine::Clock::Format(engine::Clock::Now()), "2026-01-05 23:59:58");
    played = 2.5;  // however long those seconds took to play
    // 23:59:58 plus 2.5 s is half a second past midnight; the format has whole seconds, so the
    // half is dropped.
    EXPECT_EQ(engine::Clock::Format(engine::Clock::Now()), "2026-01-06 00:00:00");
    EXPECT_EQ(engine::Clock::Today(), std::chrono::year{2026} / 1 / 6);
    // The clock holds a lambda that refers to the local variable played, so it must be let go
    // before that variable ends.
    engine::Clock::Reset();
}
