/*
 * Checks the clock-text formatters and the span helper of TimeTools. A table pairs a formatter
 * with a count of seconds and the exact text expected, and one parameterized body runs the whole
 * table. Two plain tests cover what the table leaves out: negative counts, which must also log
 * warnings, and the time between two clock points.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/TimeTools.h"

struct FormatCase {
    // A plain function pointer, so one table can hold formatters that share the signature int to
    // string.
    std::string (*format)(int);
    int seconds;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.seconds << " s as " << c.expected;
}

// Readable, stable case names in the test list
// ("Cases/TimeToolsFormatTest.FormatsAsClockText/3725s_0").
std::string CaseName(const ::testing::TestParamInfo<FormatCase>& info) {
    // gtest needs unique case names, and the seconds alone are not: 36610 is used with both
    // FormatTime and FormatDayTime, giving "36610s_4" and "36610s_12".
    return std::to_string(info.param.seconds) + "s_" + std::to_string(info.index);
}

class TimeToolsFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TimeToolsFormatTest, FormatsAsClockText) {
    EXPECT_EQ(GetParam().format(GetParam().seconds), GetParam().expected);
}

// The values sit at carries and field widths: 35999 is one second short of ten hours. Two digits
// are a minimum, so 100 hours keeps three, and FormatTwoTime has no hours, so 7200 s reads as 120
// minutes.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeToolsFormatTest,
    ::testing::Values(FormatCase{&TimeTools::FormatTime, 3725, "01小时02分05秒"},
                      FormatCase{&TimeTools::FormatTime, 0, "00小时00分00秒"},
                      FormatCase{&TimeTools::FormatTime, 100 * 3600, "100小时00分00秒"},
                      FormatCase{&TimeTools::FormatTime, 35999, "09小时59分59秒"},
                      FormatCase{&TimeTools::FormatTime, 36000 + 600 + 10, "10小时10分10秒"},
                      FormatCase{&TimeTools::FormatTwoTime, 3599, "59分59秒"},
                      FormatCase{&TimeTools::FormatTwoTime, 7200, "120分00秒"},
                      FormatCase{&TimeTools::FormatTwoTime, 599, "09分59秒"},
                      FormatCase{&TimeTools::FormatTwoTime, 9, "00分09秒"},
                      FormatCase{&TimeTools::FormatDayTime, 86400 + 3600 + 60 + 1,
                                 "01天01小时01分01秒"},
                      FormatCase{&TimeTools::FormatDayTime, 864000, "10天00小时00分00秒"},
                      FormatCase{&TimeTools::FormatDayTime, 863999, "09天23小时59分59秒"},
                      FormatCase{&TimeTools::FormatDayTime, 36000 + 610, "00天10小时10分10秒"}),
    CaseName);

TEST(TimeToolsTest, NegativeCountsShowAsZeroWithAWarning) {
    engine::LogCapture log;
    EXPECT_EQ(TimeTools::FormatTwoTime(-5), "00分00秒");
    EXPECT_EQ(TimeTools::FormatTime(-1), "00小时00分00秒");
    EXPECT_EQ(TimeTools::FormatDayTime(-86400), "00天00小时00分00秒");
    // One warning for each of the three calls above; the capture has to exist before the first of
    // them.
    EXPECT_EQ(log.Count(spdlog::level::warn), 3u);
}

TEST(TimeToolsTest, BetweenSecIsTheAbsoluteSpanWithFractions) {
    const auto nine = engine::Clock::Make(2024, 3, 31, 9);
    const auto ten = engine::Clock::Make(2024, 3, 31, 10);
    EXPECT_FLOAT_EQ(TimeTools::GetBetweenSec(ten, nine), 3600.0f);
    EXPECT_FLOAT_EQ(TimeTools::GetBetweenSec(nine, ten), 3600.0f);
    EXPECT_FLOAT_EQ(TimeTools::GetBetweenSec(nine + std::chrono::milliseconds(1500), nine), 1.5f);
    EXPECT_FLOAT_EQ(TimeTools::GetBetweenSec(engine::Clock::Make(2024, 12, 31, 23, 59, 59),
                                             engine::Clock::Make(2025, 1, 1)),
                    1.0f);
}
