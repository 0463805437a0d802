// The back key on the menu's side screens, played by the voxa executable headless on a fresh
// data folder: each press closes the side screen on top and nothing else.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/ScriptRun.h"

namespace {

using voxa::test::ScriptRun;

nlohmann::json Screens(std::vector<const char*> names) {
    nlohmann::json list = nlohmann::json::array();
    for (const char* name : names)
        list.push_back(name);
    return list;
}

TEST(BackKeyScriptTest, EachPressClosesTheSideScreenOnTopAndTheBareMenuAsksToLeave) {
    const ScriptRun run = voxa::test::PlayScript(
        VOXA_EXECUTABLE, std::string(VOXA_PLAY_SCRIPTS_DIR) + "/side-screens-back.script");
    ASSERT_EQ(run.exitCode, 0) << "a step failed: the exit dialogue's cancel button is the last";
    ASSERT_EQ(run.states.size(), 21u);
    const auto screens = [&](std::size_t i) { return run.states[i]["screens"]; };
    const auto turntable = [&](std::size_t i) { return run.states[i]["turntableShown"]; };
    const nlohmann::json bareMenu = Screens({"MainUI"});

    // The day's sign-in pops up; closed, it brings the turntable, which the next press closes.
    EXPECT_EQ(screens(0), Screens({"MainUI", "SignInUI"}));
    EXPECT_EQ(turntable(0), false);
    EXPECT_EQ(screens(1), bareMenu);
    EXPECT_EQ(turntable(1), true);
    EXPECT_EQ(screens(2), bareMenu);
    EXPECT_EQ(turntable(2), false);

    // Each side screen opened from its button, then the key.
    const std::vector<const char*> opened = {"SettingUI", "HelpUI", "RankUI", "FeedbackUI",
                                             "SignInUI"};
    for (std::size_t i = 0; i < opened.size(); ++i) {
        SCOPED_TRACE(opened[i]);
        EXPECT_EQ(screens(3 + 2 * i), Screens({"MainUI", opened[i]}));
        EXPECT_EQ(screens(4 + 2 * i), bareMenu);
    }
    EXPECT_EQ(turntable(13), true);
    EXPECT_EQ(turntable(14), false);
    EXPECT_EQ(screens(14), bareMenu);
    EXPECT_EQ(screens(15), Screens({"MainUI", "VideoStartUI"}));
    EXPECT_EQ(screens(16), bareMenu);
    EXPECT_EQ(run.states[16]["state"], "Normal") << "the page closed without starting a run";

    // The skin screen with an item's tips over it: the tips close first, then the screen.
    EXPECT_EQ(screens(17), Screens({"MainUI", "SkinUI"}));
    EXPECT_EQ(run.states[17]["skinTipsShown"], true);
    EXPECT_EQ(screens(18), Screens({"MainUI", "SkinUI"}));
    EXPECT_EQ(run.states[18]["skinTipsShown"], false);
    EXPECT_EQ(screens(19), bareMenu);

    // The last press, on the bare menu, brought the exit dialogue; cancelled, the game goes on.
    EXPECT_EQ(screens(20), bareMenu);
}

}  // namespace
