// The menu's scripts under scripts/play, played by the voxa executable headless: each mode
// starts from its button, with and without a ready video, and the help page opens and closes.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"

namespace {

struct ScriptRun {
    int exitCode = -1;
    std::vector<nlohmann::json> states;  // the lines that `state` printed
    std::string err;
};

// Today as the sign-in stores it: year, month and day without leading zeros or separators.
std::string TodayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_year + 1900) + std::to_string(local.tm_mon + 1) +
           std::to_string(local.tm_mday);
}

class MenuScriptsTest : public ::testing::Test {
protected:
    ScriptRun Play(const std::string& script, const std::string& text = "") {
        std::string path = std::string(VOXA_SOURCE_DIR "/scripts/play/") + script;
        if (!text.empty()) {
            path = (dir / "s.script").string();
            std::ofstream(path) << text;
        }
        const auto errFile = dir / "stderr.txt";
        const voxa::test::CommandResult ran =
            voxa::test::RunCommand(VOXA_EXECUTABLE " --headless --script " + path + " --data-dir " +
                                   (dir / "data").string() + " 2>" + errFile.string());
        ScriptRun run;
        run.exitCode = ran.exitCode;
        std::ifstream err(errFile);
        run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
        std::istringstream lines(ran.out);
        std::string line;
        while (std::getline(lines, line))
            if (line.size() > 1 && line.front() == '{' && line.back() == '}')
                run.states.push_back(nlohmann::json::parse(line));
        return run;
    }

    // A player who has signed in today: the menu, not the sign-in panel, faces the scripts.
    void SignedInToday() {
        // In the game scene, where the first start has made "SignDate" a string.
        const ScriptRun seed =
            Play("", "until state=Normal 10\nset SignDate " + TodayText() + "\nquit\n");
        ASSERT_EQ(seed.exitCode, 0) << seed.err;
    }

    static bool Shows(const nlohmann::json& state, const std::string& screen) {
        for (const nlohmann::json& s : state["game"]["screens"])
            if (s == screen) return true;
        return false;
    }

    voxa::test::TempDir dir;
};

TEST_F(MenuScriptsTest, EachModeStartsFromItsButtonWithAndWithoutAReadyVideo) {
    struct Case {
        const char* script;
        const char* mode;
        const char* state;
        bool viaVideoPage;
        bool sprint;
    };
    for (const Case c : {Case{"menu-level.script", "Level", "Playing", false, false},
                         Case{"menu-infinite.script", "Infinite", "Playing", false, false},
                         Case{"menu-story.script", "Story", "CutScene", false, false},
                         Case{"menu-level-video.script", "Level", "Playing", true, true},
                         Case{"menu-infinite-video.script", "Infinite", "Playing", true, false},
                         Case{"menu-story-video.script", "Story", "CutScene", true, false}}) {
        SCOPED_TRACE(c.script);
        ASSERT_NO_FATAL_FAILURE(SignedInToday());
        const ScriptRun run = Play(c.script);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(run.states.size(), c.viaVideoPage ? 2u : 1u);
        if (c.viaVideoPage) {
            const nlohmann::json& page = run.states.front();
            EXPECT_EQ(page["game"]["state"], "Normal");
            EXPECT_TRUE(Shows(page, "VideoStartUI"));
            EXPECT_TRUE(Shows(page, "MainUI"));
        }
        const nlohmann::json& game = run.states.back()["game"];
        EXPECT_EQ(game["mode"], c.mode);
        EXPECT_EQ(game["state"], c.state);
        EXPECT_EQ(game["screens"], nlohmann::json::array({"LevelUI"}));
        // The sprint of a watched video shows as invincibility (the story takes it after its
        // opening cut scene).
        if (c.sprint) {
            EXPECT_EQ(game["invincible"], true);
        }
        if (!c.viaVideoPage) {
            EXPECT_EQ(game["invincible"], false);
        }
        EXPECT_EQ(run.err.find("lands on"), std::string::npos) << "a click was covered";
    }
}

TEST_F(MenuScriptsTest, TheHelpPageOpensAndCloses) {
    ASSERT_NO_FATAL_FAILURE(SignedInToday());
    const ScriptRun run = Play("menu-help.script");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_TRUE(Shows(run.states[0], "HelpUI"));
    EXPECT_TRUE(Shows(run.states[0], "MainUI"));
    EXPECT_FALSE(Shows(run.states[1], "HelpUI"));
    EXPECT_TRUE(Shows(run.states[1], "MainUI"));
}

// A fresh player closes the sign-in and the turntable that pop up, then opens every side screen
// from its menu button and closes it again.
TEST_F(MenuScriptsTest, EverySideScreenOpensFromTheMenuAndClosesAgain) {
    const ScriptRun run = Play("menu-side-screens.script");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<const char*> opened = {"SettingUI", "HelpUI",     "SkinUI",
                                             "RankUI",    "FeedbackUI", "SignInUI"};
    ASSERT_EQ(run.states.size(), opened.size() + 3);
    const auto screens = [&](std::size_t i) { return run.states[i]["game"]["screens"]; };
    EXPECT_EQ(screens(0), nlohmann::json::array({"MainUI"}));
    for (std::size_t i = 0; i < opened.size(); ++i)
        EXPECT_EQ(screens(i + 1), nlohmann::json::array({"MainUI", opened[i]})) << opened[i];
    // The turntable is a panel of the menu itself.
    EXPECT_EQ(run.states[opened.size() + 1]["game"]["turntableShown"], true);
    EXPECT_EQ(run.states.back()["game"]["turntableShown"], false);
    EXPECT_EQ(screens(opened.size() + 2), nlohmann::json::array({"MainUI"}));
    EXPECT_EQ(run.err.find("lands on"), std::string::npos) << "a click was covered";
}

}  // namespace
