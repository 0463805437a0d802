// The executable started straight into a run, as the menu's mode buttons would start one.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"

namespace {

nlohmann::json RunVoxaState(const std::string& arguments, int& exitCode) {
    const std::string command = VOXA_EXECUTABLE " --headless --state " + arguments + " 2>/dev/null";
    const voxa::test::CommandResult run = voxa::test::RunCommand(command);
    exitCode = run.exitCode;
    return nlohmann::json::parse(run.out, nullptr, false);
}

}  // namespace

TEST(GameLaunchTest, AModeOnTheCommandLineStartsARunAfterTheLogo) {
    struct Case {
        const char* option;
        const char* mode;
        const char* state;
    };
    for (const Case c : {Case{"level", "Level", "Playing"}, Case{"infinite", "Infinite", "Playing"},
                         Case{"story", "Story", "CutScene"}}) {
        voxa::test::TempDir data;
        int exitCode = -1;
        const nlohmann::json state =
            RunVoxaState(std::string("--frames 150 --mode ") + c.option + " --level 3 --data-dir " +
                             data.Path().string(),
                         exitCode);
        ASSERT_EQ(exitCode, 0) << c.option;
        ASSERT_TRUE(state.is_object()) << c.option;
        EXPECT_EQ(state["scene"], "GameScene") << c.option;
        const nlohmann::json& game = state["game"];
        EXPECT_EQ(game["mode"], c.mode);
        EXPECT_EQ(game["state"], c.state) << c.option;
        EXPECT_EQ(game["timeScale"], 1.0) << c.option;
        EXPECT_EQ(game["level"], 3) << c.option;
        EXPECT_EQ(game["screens"], nlohmann::json::array({"LevelUI"})) << c.option;
        EXPECT_EQ(state["settings"]["HighestLevel"]["value"], 3) << c.option;
        // Start-up reaches the SDK only once its bridge is up: nothing is dropped or warned of.
        EXPECT_EQ(state.value("problems", nlohmann::json::array()), nlohmann::json::array())
            << c.option;
    }
}

TEST(GameLaunchTest, WithoutAModeTheGameWaitsOnTheMenu) {
    voxa::test::TempDir data;
    int exitCode = -1;
    const nlohmann::json state =
        RunVoxaState("--frames 150 --data-dir " + data.Path().string(), exitCode);
    ASSERT_EQ(exitCode, 0);
    const nlohmann::json& game = state["game"];
    EXPECT_EQ(game["mode"], "Level");
    EXPECT_EQ(game["state"], "Normal");
    // The menu shows; on a first start the day's sign-in may stand over it.
    const nlohmann::json& screens = game["screens"];
    ASSERT_TRUE(screens.is_array());
    EXPECT_NE(std::find(screens.begin(), screens.end(), "MainUI"), screens.end()) << screens;
    EXPECT_EQ(std::find(screens.begin(), screens.end(), "LevelUI"), screens.end()) << screens;
    EXPECT_EQ(game["diamonds"], 0);
    EXPECT_EQ(game["bestScore"], 0);
}

TEST(GameLaunchTest, AnUnknownModeIsRefused) {
    voxa::test::TempDir data;
    int exitCode = -1;
    RunVoxaState("--frames 2 --mode sideways --data-dir " + data.Path().string(), exitCode);
    EXPECT_NE(exitCode, 0);
}

// The bot plays level 1 through injected drags only: every floor above the finish breaks, the
// run scores and ends on the finish, and nothing deadly is touched. The report is taken as the
// win screen comes up, before the next level.
TEST(GameLaunchTest, TheBotClearsLevelOne) {
    voxa::test::TempDir data;
    const std::filesystem::path script = data.Path() / "until-the-finish.script";
    std::ofstream(script) << "until state=End 60\nquit\n";
    int exitCode = -1;
    const nlohmann::json state =
        RunVoxaState("--mode level --level 1 --autoplay --seed 5 --script " + script.string() +
                         " --data-dir " + (data.Path() / "data").string(),
                     exitCode);
    ASSERT_EQ(exitCode, 0);
    ASSERT_TRUE(state.is_object());
    const nlohmann::json& game = state["game"];
    EXPECT_EQ(game["state"], "End");
    EXPECT_EQ(game["screens"], nlohmann::json::array({"LevelUI", "WinUI"}));
    EXPECT_EQ(game["floorsBroken"], game["floorsBuilt"].get<int>() - 1);  // all but the finish
    EXPECT_GT(game["score"].get<int>(), 0);
    EXPECT_EQ(game["revivesLeft"], 2);
    EXPECT_EQ(state["settings"]["playerHighestScore"]["value"], game["score"]);
    EXPECT_EQ(state.value("problems", nlohmann::json::array()), nlohmann::json::array());
}

// Two minutes of the endless mode: sessions keep coming as floors break, the ball is still
// playing, and the best score is stored as it is beaten.
TEST(GameLaunchTest, TwoMinutesOfTheEndlessModeKeepBuildingSessions) {
    voxa::test::TempDir data;
    int exitCode = -1;
    const nlohmann::json state = RunVoxaState(
        "--frames 7200 --mode infinite --autoplay --seed 3 --data-dir " + data.Path().string(),
        exitCode);
    ASSERT_EQ(exitCode, 0);
    ASSERT_TRUE(state.is_object());
    const nlohmann::json& game = state["game"];
    EXPECT_EQ(game["state"], "Playing");
    // The first session is one numbered level's floors; many more have been built since.
    EXPECT_GT(game["floorsBuilt"].get<int>(), 100);
    EXPECT_GT(game["floorsBroken"].get<int>(), 100);
    EXPECT_GT(game["endlessScore"].get<int>(), 0);
    EXPECT_EQ(game["endlessBest"], game["endlessScore"]);
    EXPECT_EQ(state["settings"]["PlayerIniHighScr"]["value"], game["endlessScore"]);
    EXPECT_EQ(state.value("problems", nlohmann::json::array()), nlohmann::json::array());
}
