// The sign-in scripts played by the executable: a fresh install signs in on its first day and
// takes the turntable's free spin; started again a day later on the same store, it signs the
// second day and has a free spin again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"

namespace {

// The last line the run printed: the state of the game at its end.
nlohmann::json PlayScript(const std::string& script, const std::string& clock,
                          const voxa::test::TempDir& data, int& exitCode) {
    const std::string command =
        std::string(VOXA_EXECUTABLE) + " --headless --video-ready no --data-dir " +
        data.Path().string() + " --clock \"" + clock +
        "\" --script " VOXA_SOURCE_DIR "/scripts/play/" + script + " 2>/dev/null";
    const voxa::test::CommandResult run = voxa::test::RunCommand(command);
    exitCode = run.exitCode;
    std::istringstream lines(run.out);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty()) last = line;
    return nlohmann::json::parse(last, nullptr, false);
}

TEST(SignInScriptTest, DayTwoOnAChangedClockAdvancesTheCycle) {
    voxa::test::TempDir data;
    int exitCode = -1;
    const nlohmann::json day1 =
        PlayScript("signin-day1.script", "2026-01-05 09:00:00", data, exitCode);
    ASSERT_EQ(exitCode, 0);
    ASSERT_TRUE(day1.is_object());
    EXPECT_EQ(day1["game"]["signNum"], 1);
    EXPECT_EQ(day1["game"]["signDate"], "202615");
    EXPECT_EQ(day1["game"]["lotteryFrequency"], 0);  // the free spin was taken
    const int afterDay1 = day1["game"]["diamonds"];
    EXPECT_GE(afterDay1, 10);  // the first reward, and whatever the wheel gave

    const nlohmann::json day2 =
        PlayScript("signin-day2.script", "2026-01-06 09:00:00", data, exitCode);
    ASSERT_EQ(exitCode, 0);
    ASSERT_TRUE(day2.is_object());
    EXPECT_EQ(day2["game"]["signNum"], 2);
    EXPECT_EQ(day2["game"]["signDate"], "202616");
    EXPECT_EQ(day2["game"]["diamonds"], afterDay1 + 20);
    EXPECT_EQ(day2["game"]["lotteryFrequency"], 1);
    EXPECT_EQ(day2["game"]["turntableShown"], true);  // handed over for the day's free spin
}

}  // namespace
