// The shipped script that plays level 1 to the win screen, run by the voxa executable: the win
// screen after the finish, the free-skin offer holding the next level back, and level 2 once the
// offer is declined.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"

namespace {

bool Lists(const nlohmann::json& screens, const std::string& name) {
    return std::find(screens.begin(), screens.end(), name) != screens.end();
}

TEST(ResultScreensScriptTest, LevelOneEndsOnTheWinScreenAndTheDeclinedOfferLetsLevelTwoStart) {
    voxa::test::TempDir dir;
    const std::string errFile = (dir / "stderr.txt").string();
    const voxa::test::CommandResult run = voxa::test::RunCommand(
        std::string(VOXA_EXECUTABLE) + " --headless --mode level --autoplay --script " +
        VOXA_SOURCE_DIR "/scripts/play/level-win.script --data-dir " + (dir / "data").string() +
        " 2>" + errFile);
    std::ifstream errStream(errFile);
    const std::string err((std::istreambuf_iterator<char>(errStream)),
                          std::istreambuf_iterator<char>());
    ASSERT_EQ(run.exitCode, 0) << err;
    std::vector<nlohmann::json> states;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (line.size() > 1 && line.front() == '{') states.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(states.size(), 3u) << run.out << err;

    const nlohmann::json& finished = states[0]["game"];
    EXPECT_EQ(finished["state"], "End");
    EXPECT_EQ(finished["level"], 1);
    EXPECT_TRUE(Lists(finished["screens"], "WinUI")) << finished["screens"];
    EXPECT_FALSE(Lists(finished["screens"], "FailUI")) << finished["screens"];

    // Past the 3.8 s the next level waits for the offer.
    const nlohmann::json& offered = states[1]["game"];
    EXPECT_EQ(offered["ratingOffer"], true);
    EXPECT_EQ(offered["state"], "End");
    EXPECT_EQ(offered["level"], 1);

    const nlohmann::json& next = states[2]["game"];
    EXPECT_EQ(next["ratingOffer"], false);
    EXPECT_EQ(next["state"], "Playing");
    EXPECT_EQ(next["level"], 2);
    EXPECT_FALSE(Lists(next["screens"], "WinUI")) << next["screens"];
    // Declined: no free skin.
    const nlohmann::json& settings = states[2]["settings"];
    if (settings.contains("SkinUnlockShow_Minions"))
        EXPECT_EQ(settings["SkinUnlockShow_Minions"]["value"], 0);
}

}  // namespace
