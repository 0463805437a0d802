// The voxa executable driven by --script on the developer scenes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"

namespace {

struct ScriptRun {
    int exitCode = -1;
    std::vector<nlohmann::json> states;  // the lines that `state` printed
    nlohmann::json report;               // what --state printed on exit, if asked
    std::string err;                     // standard error: the log
};

// Runs voxa with the script `text` on a fresh data folder.
class VoxaScriptTest : public ::testing::Test {
protected:
    ScriptRun Run(const std::string& text, const std::string& arguments,
                  const std::string& environment = "") {
        const auto script = dir / "s.txt";
        std::ofstream(script) << text;
        const auto errFile = dir / "stderr.txt";
        const std::string command = environment + " " VOXA_EXECUTABLE " --script " +
                                    script.string() + " --data-dir " + (dir / "data").string() +
                                    " " + arguments + " 2>" + errFile.string();
        ScriptRun run;
        const voxa::test::CommandResult ran = voxa::test::RunCommand(command);
        const std::string& out = ran.out;
        run.exitCode = ran.exitCode;
        std::ifstream err(errFile);
        run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());

        // `state` prints one line each; the exit report follows over several lines.
        std::istringstream lines(out);
        std::string line;
        std::string rest;
        while (std::getline(lines, line)) {
            if (rest.empty() && line.size() > 1 && line.front() == '{' && line.back() == '}')
                run.states.push_back(nlohmann::json::parse(line));
            else
                rest += line + "\n";
        }
        if (!rest.empty()) run.report = nlohmann::json::parse(rest, nullptr, false);
        return run;
    }

    // The script's own name, as its messages give it.
    std::string Where(int line) const {
        return (dir / "s.txt").string() + ":" + std::to_string(line);
    }

    voxa::test::TempDir dir;
};

TEST_F(VoxaScriptTest, ClicksReachTheUiGallerysWidgets) {
    const ScriptRun run = Run("state\nclick DoubleToggle\nstate\nclick Panel/VolumeSlider\nstate\n",
                              "--headless --scene UIGallery");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u) << run.err;
    EXPECT_EQ(run.states[0]["uiGallery"]["doubleToggle"], true);
    EXPECT_EQ(run.states[1]["uiGallery"]["doubleToggle"], false);
    EXPECT_NEAR(run.states[1]["uiGallery"]["volume"].get<float>(), 0.6f, 1e-4f);
    // A press in the middle of the slider puts its value in the middle.
    EXPECT_NEAR(run.states[2]["uiGallery"]["volume"].get<float>(), 0.5f, 0.03f);
    // Each state line is the exit report of that moment.
    EXPECT_EQ(run.states[0]["scene"], "UIGallery");
    EXPECT_TRUE(run.states[0]["settings"].is_object());
    EXPECT_LT(run.states[0]["frames"], run.states[2]["frames"]);
}

TEST_F(VoxaScriptTest, TheRewardedVideoFollowsTheSdksReadiness) {
    const ScriptRun run =
        Run("video no\nclick VideoButton\nwait 1\nstate\n"
            "video yes\nclick VideoButton\nwait 1\nstate\nwait 5\nstate\n",
            "--headless --scene SdkGallery");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u) << run.err;
    EXPECT_EQ(run.states[0]["sdkGallery"]["status"], "未看完，没有奖励");
    EXPECT_EQ(run.states[1]["sdkGallery"]["status"], "激励视频: 等待回答…");
    EXPECT_EQ(run.states[2]["sdkGallery"]["status"], "奖励到账");
    EXPECT_NE(run.states[2]["sdkGallery"]["ready"].get<std::string>().find("是"),
              std::string::npos);
}

float TurnDegrees(const nlohmann::json& state) {
    const float degrees = state["towerDemo"]["towerTurnDegrees"].get<float>();
    return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
}

TEST_F(VoxaScriptTest, ADragTurnsTheDemoTower) {
    const ScriptRun run =
        Run("state\ndrag 100 0.5\nstate\ndrag -300 0.2\nstate\n", "--headless --scene TowerDemo");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u);
    // 0.45 degrees a pixel; dragging to the right turns the front to the right.
    EXPECT_NEAR(TurnDegrees(run.states[0]), 0.0f, 1e-3f);
    EXPECT_NEAR(TurnDegrees(run.states[1]), 360.0f - 45.0f, 1e-2f);
    EXPECT_NEAR(TurnDegrees(run.states[2]), 90.0f, 1e-2f);
}

TEST_F(VoxaScriptTest, AStepThatCannotBeDoneStopsTheRunWithStatusThree) {
    struct Case {
        const char* script;
        const char* message;
        bool ran;  // a bad line stops the run before it starts
    };
    const Case cases[] = {
        {"wait 0.1\nstate\njump 3\n", ":3: unknown verb 'jump'", false},
        {"wait 0.1\nclick NoSuchButton\nstate\n", ":2: no active UI object 'NoSuchButton'", true},
        {"click Label\n", ":1: 'Label' names ", true},
        {"\n\nuntil state=Playing 0.5\n",
         ":3: timed out after 0.5 s waiting for state=Playing (no game state in this scene)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ScriptRun run = Run(c.script, "--headless --scene UIGallery --state");
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_NE(run.err.find(dir.Path().string() + "/s.txt" + c.message), std::string::npos)
            << run.err;
        EXPECT_TRUE(run.states.empty()) << "a step after the failed one was taken";
        // The exit report still tells what the run came to, with the failure among its problems.
        EXPECT_EQ(run.report.is_object(), c.ran) << run.report;
        if (c.ran) {
            EXPECT_NE(run.report["problems"].dump().find(c.message), std::string::npos);
        }
    }
}

TEST_F(VoxaScriptTest, TheRunGoesOnToTheFramesAskedForAfterTheScript) {
    const ScriptRun run = Run("wait 0.5\n", "--headless --scene UIGallery --frames 90 --state");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.report["frames"], 90);
    const ScriptRun stops = Run("wait 0.5\n", "--headless --scene UIGallery --state");
    ASSERT_EQ(stops.exitCode, 0) << stops.err;
    EXPECT_EQ(stops.report["frames"], 31);

    // --frames cuts a longer script short, and the report says where.
    const ScriptRun cut =
        Run("wait 0.1\nwait 5\nstate\n", "--headless --scene UIGallery --frames 30 --state");
    ASSERT_EQ(cut.exitCode, 0) << cut.err;
    EXPECT_TRUE(cut.states.empty());
    EXPECT_NE(cut.report["problems"].dump().find(
                  "s.txt:2: the run ended after frame 30, before this step was done"),
              std::string::npos)
        << cut.report;
}

TEST_F(VoxaScriptTest, AHeadlessScriptTakesScreenshotsOffscreen) {
    const auto first = dir / "shots/first.png";
    const auto second = dir / "shots/second.png";
    const ScriptRun run =
        Run("shot " + first.string() + "\ndrag 200 0.3\nwait 0.5\nshot " + second.string() + "\n",
            "--headless --scene TowerDemo", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("drawing offscreen"), std::string::npos) << run.err;
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        std::string error;
        return engine::DecodeImage(bytes, error);
    };
    const auto before = read(first);
    const auto after = read(second);
    ASSERT_TRUE(before && after);
    // Without --window-size, of the screen a headless run plays on.
    EXPECT_EQ(before->width, 1080);
    EXPECT_EQ(before->height, 2248);
    EXPECT_NE(before->rgba, after->rgba) << "the tower did not turn between the screenshots";

    // A screenshot that cannot be written stops the run.
    std::ofstream(dir / "blocker") << "a file, not a folder";
    const ScriptRun blocked =
        Run("shot " + (dir / "blocker/x.png").string() + "\n", "--headless --scene TowerDemo",
            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(blocked.exitCode, 3);
    EXPECT_NE(blocked.err.find("cannot write the screenshot"), std::string::npos) << blocked.err;
}

// In the window (offscreen here, but paced as a window is) time is real, and a click finds its
// object through the letterboxed picture of a window wider than 3:4.
TEST_F(VoxaScriptTest, InTheWindowTimeIsRealAndClicksFindTheirObjects) {
    const auto shot = dir / "window.png";
    const auto start = std::chrono::steady_clock::now();
    const ScriptRun run =
        Run("click DoubleToggle\nwait 1\nstate\nshot " + shot.string() + "\n",
            "--scene UIGallery --window-size 900x1000", "env SDL_VIDEODRIVER=offscreen");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 1u);
    EXPECT_EQ(run.states[0]["uiGallery"]["doubleToggle"], false);
    EXPECT_GE(seconds, 1.0);
    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::string error;
    const auto image = engine::DecodeImage(bytes, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 900);
    EXPECT_EQ(image->height, 1000);
}

}  // namespace
