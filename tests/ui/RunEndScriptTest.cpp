// The scripts of scripts/play that end runs and use the pause panel, played by the voxa
// executable headless on a fresh data folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/ScriptRun.h"

namespace {

using voxa::test::ScriptRun;
using voxa::test::Shows;

// Joins the script's name to the scripts folder and runs the game with the given arguments. The
// result holds the exit code and the states the script reported, in order; tests assert the code
// and the number of states before indexing, since a run that broke off may have fewer.
ScriptRun Play(const std::string& script, const std::string& arguments) {
    return voxa::test::PlayScript(VOXA_EXECUTABLE,
                                  std::string(VOXA_PLAY_SCRIPTS_DIR) + "/" + script, arguments);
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
    // On a fresh data folder there is no earlier best, so the first run sets it.
    EXPECT_EQ(game["bestScore"], game["score"]);
}

TEST(RunEndScriptTest, ADeclinedReviveOfferLapsesIntoTheFailScreen) {
    const ScriptRun run = Play("death-declined.script", "--mode level --level 5");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), 2u);
    const nlohmann::json& offer = run.states[0];
    EXPECT_EQ(offer["state"], "Pause");
    EXPECT_EQ(offer["timeScale"], 0.0);
    // Making the offer already uses up one of the two revives, even though it is declined
    // afterwards.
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
        // Comparing the whole list also proves that the pause panel has closed after both of the
        // buttons that lead back into play.
        EXPECT_EQ(played["screens"], nlohmann::json::array({"LevelUI"}));
    }
    const nlohmann::json& menu = run.states[2];
    EXPECT_EQ(menu["state"], "Normal");
    EXPECT_EQ(menu["screens"], nlohmann::json::array({"MainUI"}));
    // On the menu there is no ball to measure, so the field is null.
    EXPECT_TRUE(menu["ballHeight"].is_null());
}

}  // namespace
