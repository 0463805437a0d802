// scripts/play/settings-volumes.script played by the voxa executable: the menu opens the
// settings, both sliders are heard at once, confirming stores them, and the next start of the
// game plays at the stored volumes.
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

using nlohmann::json;

std::string SourceFile(const std::string& path) {
    std::ifstream in(std::string(VOXA_SOURCE_TREE) + "/" + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The one-line reports that the script's `state` steps print.
std::vector<json> StateLines(const std::string& out) {
    std::vector<json> states;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        if (line.size() > 1 && line.front() == '{' && line.back() == '}')
            states.push_back(json::parse(line, nullptr, false));
    return states;
}

float Stored(const json& report, const char* key) {
    return report["settings"][key]["value"].get<float>();
}

TEST(SettingsScriptTest, BothVolumesAreHeardAtOnceStoredAndPlayedAtTheNextStart) {
    // The menu's settings button opens the screen; without it there is nothing to play yet.
    if (SourceFile("tools/ui_gen/screens/MainUI.py").find("\"settingBtn\"") == std::string::npos)
        GTEST_SKIP() << "the main menu has no settings button yet";
    voxa::test::TempDir data;
    const std::string dataDir = " --data-dir '" + data.Path().string() + "'";
    const voxa::test::CommandResult played = voxa::test::RunCommand(
        VOXA_EXECUTABLE
        " --headless --seed 1 --clock '2026-01-05 09:00:00' --script " VOXA_SOURCE_TREE
        "/scripts/play/settings-volumes.script" +
        dataDir + " 2>/dev/null");
    ASSERT_EQ(played.exitCode, 0) << played.out;
    const std::vector<json> states = StateLines(played.out);
    ASSERT_EQ(states.size(), 2u) << played.out;

    // Moved: heard at once, not yet stored.
    const json& moved = states[0];
    EXPECT_NEAR(moved["game"]["musicVolume"].get<float>(), 0.4f, 1e-3f);
    EXPECT_NEAR(moved["game"]["effectsVolume"].get<float>(), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(Stored(moved, "SET_MUSIC"), 1.0f);
    EXPECT_FLOAT_EQ(Stored(moved, "SET_SOUND"), 1.0f);
    // Confirmed and closed: stored, and still heard.
    const json& confirmed = states[1];
    EXPECT_NEAR(Stored(confirmed, "SET_MUSIC"), 0.4f, 1e-3f);
    EXPECT_NEAR(Stored(confirmed, "SET_SOUND"), 0.5f, 1e-3f);
    EXPECT_NEAR(confirmed["game"]["musicVolume"].get<float>(), 0.4f, 1e-3f);
    const json& screens = confirmed["game"]["screens"];
    EXPECT_NE(std::find(screens.begin(), screens.end(), "MainUI"), screens.end()) << screens;
    EXPECT_EQ(std::find(screens.begin(), screens.end(), "SettingUI"), screens.end()) << screens;

    // Two seconds: the menu music has faded in to the stored volume.
    const voxa::test::CommandResult again = voxa::test::RunCommand(
        VOXA_EXECUTABLE " --headless --seed 2 --state --frames 120 --scene GameScene" + dataDir +
        " 2>/dev/null");
    ASSERT_EQ(again.exitCode, 0) << again.out;
    const json restarted = json::parse(again.out, nullptr, false);
    ASSERT_TRUE(restarted.is_object()) << again.out;
    EXPECT_NEAR(Stored(restarted, "SET_MUSIC"), 0.4f, 1e-3f);
    EXPECT_NEAR(restarted["game"]["musicVolume"].get<float>(), 0.4f, 1e-3f);
    EXPECT_NEAR(restarted["game"]["effectsVolume"].get<float>(), 0.5f, 1e-3f);
}

}  // namespace
