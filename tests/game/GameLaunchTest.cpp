// The executable started straight into a run, as the menu's mode buttons would start one.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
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
    EXPECT_EQ(game["screens"], nlohmann::json::array({"MainUI"}));
    EXPECT_EQ(game["diamonds"], 0);
    EXPECT_EQ(game["bestScore"], 0);
}

TEST(GameLaunchTest, AnUnknownModeIsRefused) {
    voxa::test::TempDir data;
    int exitCode = -1;
    RunVoxaState("--frames 2 --mode sideways --data-dir " + data.Path().string(), exitCode);
    EXPECT_NE(exitCode, 0);
}
