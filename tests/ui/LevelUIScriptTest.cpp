// The revive scripts of scripts/play, played by the voxa executable headless on a fresh data
// folder: an offer left alone lapses after ten real seconds; a diamond revive pays its price.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/ScriptRun.h"

namespace {

using voxa::test::ScriptRun;
using voxa::test::Shows;

ScriptRun Play(const std::string& script) {
    return voxa::test::PlayScript(VOXA_EXECUTABLE,
                                  std::string(VOXA_PLAY_SCRIPTS_DIR) + "/" + script,
                                  "--mode level --level 5");
}

TEST(LevelUIScriptTest, AnOfferLeftAloneCountsDownTenRealSecondsAndLapses) {
    const ScriptRun run = Play("revive-countdown.script");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), 3u);
    const nlohmann::json& opened = run.states[0];
    EXPECT_EQ(opened["state"], "Pause");
    EXPECT_EQ(opened["timeScale"], 0.0);
    ASSERT_TRUE(opened["reviveOffer"].is_number());
    // The death came during the script's turns: the offer has run for a moment already.
    const int left = opened["reviveOffer"].get<int>();
    EXPECT_GT(left, 5);
    EXPECT_LE(left, 10);
    const nlohmann::json& later = run.states[1];
    EXPECT_EQ(later["state"], "Pause");
    EXPECT_EQ(later["reviveOffer"], left - 5) << "five real seconds on, the game standing still";
    const nlohmann::json& lapsed = run.states[2];
    EXPECT_EQ(lapsed["state"], "End");
    EXPECT_TRUE(lapsed["reviveOffer"].is_null());
    EXPECT_TRUE(Shows(lapsed, "FailUI"));
    EXPECT_EQ(lapsed["diamonds"], opened["diamonds"]) << "nothing paid";
}

TEST(LevelUIScriptTest, ADiamondReviveLowersTheDiamondsByThePriceAndPlayGoesOn) {
    const ScriptRun run = Play("revive-diamonds.script");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), 2u);
    const nlohmann::json& offer = run.states[0];
    EXPECT_EQ(offer["state"], "Pause");
    EXPECT_FALSE(offer["reviveOffer"].is_null());
    const int held = offer["diamonds"].get<int>();  // 200 and what the ball picked up
    EXPECT_GE(held, 200);
    const nlohmann::json& revived = run.states[1];
    EXPECT_EQ(revived["state"], "Playing");
    EXPECT_EQ(revived["timeScale"], 1.0);
    EXPECT_TRUE(revived["reviveOffer"].is_null());
    EXPECT_EQ(revived["diamonds"], held - 50) << "the first revive costs 50";
    EXPECT_EQ(revived["revivesLeft"], 1);
}

}  // namespace
