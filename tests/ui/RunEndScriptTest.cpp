// The scripts of scripts/play that end runs and use the pause panel, played by the voxa
// executable headless on a fresh data folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"

namespace {

struct ScriptRun {
    int exitCode = -1;
    std::vector<nlohmann::json> states;  // the `game` sections that `state` printed
};

ScriptRun Play(const std::string& script, const std::string& arguments) {
    voxa::test::TempDir dir;
    const std::string command = VOXA_EXECUTABLE " --headless --script " VOXA_PLAY_SCRIPTS_DIR "/" +
                                script + " --data-dir " + (dir.Path() / "data").string() + " " +
                                arguments + " 2>/dev/null";
    const voxa::test::CommandResult ran = voxa::test::RunCommand(command);
    ScriptRun run;
    run.exitCode = ran.exitCode;
    std::istringstream lines(ran.out);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json state = nlohmann::json::parse(line, nullptr, false);
        if (state.is_object() && state.contains("game")) run.states.push_back(state["game"]);
    }
    return run;
}

bool Shows(const nlohmann::json& game, const char* screen) {
    for (const auto& shown : game["screens"])
        if (shown == screen) return true;
    return false;
}

TEST(RunEndScriptTest, ADeathWithNothingToPayForAReviveEndsOnTheFailScreenAtOnce) {
    const ScriptRun run = Play("death-no-revive.script", "--mode level --level 5");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), 1u);
    const nlohmann::json& game = run.states[0];
    EXPECT_EQ(game["state"], "End");
    EXPECT_TRUE(Shows(game, "FailUI"));
    EXPECT_EQ(game["revivesLeft"], 2);  // none was offered
    EXPECT_LT(game["diamonds"].get<int>(), 50);
    EXPECT_EQ(game["bestScore"], game["score"]);
}

TEST(RunEndScriptTest, ADeclinedReviveOfferLapsesIntoTheFailScreen) {
    const ScriptRun run = Play("death-declined.script", "--mode level --level 5");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), 2u);
    const nlohmann::json& offer = run.states[0];
    EXPECT_EQ(offer["state"], "Pause");
    EXPECT_EQ(offer["timeScale"], 0.0);
    EXPECT_EQ(offer["revivesLeft"], 1);
    const nlohmann::json& declined = run.states[1];
    EXPECT_EQ(declined["state"], "End");
    EXPECT_TRUE(Shows(declined, "FailUI"));
    EXPECT_EQ(declined["diamonds"], offer["diamonds"]);  // nothing paid
}

TEST(RunEndScriptTest, ThePausePanelsThreeButtons) {
    const ScriptRun run = Play("pause-buttons.script", "--mode level --level 1");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), 3u);
    for (const nlohmann::json& played : {run.states[0], run.states[1]}) {
        EXPECT_EQ(played["state"], "Playing");
        EXPECT_EQ(played["timeScale"], 1.0);
        EXPECT_EQ(played["screens"], nlohmann::json::array({"LevelUI"}));
    }
    const nlohmann::json& menu = run.states[2];
    EXPECT_EQ(menu["state"], "Normal");
    EXPECT_EQ(menu["screens"], nlohmann::json::array({"MainUI"}));
    EXPECT_TRUE(menu["ballHeight"].is_null());
}

}  // namespace
