// A headless run of the voxa executable plays the same game whether it takes pictures or not,
// and whenever it takes them: the pictures are drawn of the screen the game plays on anyway.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tests/support/GlContextProbe.h"
#include "tests/support/RunCommand.h"
#include "tests/support/ScriptRun.h"
#include "tests/support/TempDir.h"

namespace {

using voxa::test::ScriptRun;

// A level turned by two scripted drags (in pixels, so the screen's size decides how far the
// tower turns), its state read after each.
const std::vector<std::string> kPlay = {
    "until state=Playing 10", "wait 0.2", "drag 300 0.3", "state",
    "drag -200 0.2",          "wait 0.3", "state",
};

class HeadlessPicturesTest : public ::testing::Test {
protected:
    void SetUp() override { VOXA_NEEDS_GL_CONTEXT(); }

    // Plays kPlay with a picture taken after each step listed in `shotsAfter` (indices into
    // kPlay), each written as NAME-INDEX.png in the test's folder.
    ScriptRun Play(const std::string& name, const std::vector<std::size_t>& shotsAfter,
                   const std::string& arguments = "") {
        std::string text;
        for (std::size_t i = 0; i < kPlay.size(); ++i) {
            text += kPlay[i] + "\n";
            for (std::size_t after : shotsAfter)
                if (after == i) text += "shot " + Picture(name, i) + "\n";
        }
        const auto script = dir.Path() / (name + ".script");
        std::ofstream(script) << text;
        return voxa::test::PlayScript(VOXA_EXECUTABLE, script.string(),
                                      "--mode level --level 3 --seed 1 " + arguments);
    }

    std::string Picture(const std::string& name, std::size_t step) const {
        return (dir.Path() / (name + "-" + std::to_string(step) + ".png")).string();
    }

    static std::optional<engine::Image> Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        std::string error;
        return engine::DecodeImage(bytes, error);
    }

    voxa::test::TempDir dir;
};

// The states must match whole; the drags must have turned the tower, or matching proves little.
void ExpectSameGame(const ScriptRun& drawn, const ScriptRun& plain, const char* what) {
    ASSERT_EQ(drawn.exitCode, 0) << what;
    ASSERT_EQ(drawn.states.size(), 2u) << what;
    EXPECT_EQ(drawn.states, plain.states) << what;
    EXPECT_NE(drawn.states[0]["towerAngle"], 0.0) << what;
    EXPECT_NE(drawn.states[1]["towerAngle"], drawn.states[0]["towerAngle"]) << what;
}

TEST_F(HeadlessPicturesTest, PicturesTakenOrNotTheGameIsTheSame) {
    // On a small screen, quick to draw: pictures after each state, or before, between and after
    // the drags. (Without --window-size the pictures are of the headless screen: see
    // VoxaScriptTest.AHeadlessScriptTakesScreenshotsOffscreen.)
    const std::string small = "--window-size 270x562";
    const ScriptRun plain = Play("plain", {}, small);
    ASSERT_EQ(plain.exitCode, 0);
    ExpectSameGame(Play("states", {3, 6}, small), plain, "pictures after each state");
    ExpectSameGame(Play("between", {1, 4, 6}, small), plain, "pictures between the drags");

    // To the pixel: the same frame gives the same picture, whatever was taken before it.
    const auto first = Read(Picture("states", 6));
    const auto again = Read(Picture("between", 6));
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->width, 270);
    EXPECT_EQ(first->height, 562);
    EXPECT_TRUE(first->rgba == again->rgba) << "the same frame was drawn differently";
}

// A lent skin's deadline is read from the clock: with --clock a headless run's clock keeps to the
// run's own time, so the deadline is the same however long the run's pictures take to draw.
TEST_F(HeadlessPicturesTest, AGivenClockKeepsToTheRunsOwnTime) {
    std::ifstream borrow(std::string(VOXA_PLAY_SCRIPTS_DIR) + "/borrow-skin.script");
    std::string plain, drawn;
    int shots = 0;
    for (std::string line; std::getline(borrow, line);) {
        plain += line + "\n";
        drawn += line + "\n";
        if (line.starts_with("wait "))
            drawn += "shot " + Picture("borrow", static_cast<std::size_t>(shots++)) + "\n";
    }
    ASSERT_GT(shots, 3);
    const auto deadline = [this](const std::string& name, const std::string& text) {
        const auto script = dir.Path() / (name + ".script");
        std::ofstream(script) << text;
        const voxa::test::CommandResult ran =
            voxa::test::RunCommand(std::string(VOXA_EXECUTABLE) +
                                   " --headless --window-size 270x562 --clock \"2026-01-05 "
                                   "09:00:00\" --script " +
                                   script.string() + " --data-dir " +
                                   (dir.Path() / (name + "-data")).string() + " 2>/dev/null");
        EXPECT_EQ(ran.exitCode, 0) << name;
        std::istringstream lines(ran.out);
        std::string first;
        std::getline(lines, first);
        const nlohmann::json state = nlohmann::json::parse(first, nullptr, false);
        return state.is_object() ? state["settings"]["LimitSkin_Ninja"]["value"] : nlohmann::json();
    };
    const nlohmann::json lent = deadline("plain", plain);
    ASSERT_TRUE(lent.is_string()) << "no skin was lent";
    // An hour after the moment of the video, some seconds into the run.
    EXPECT_GT(lent.get<std::string>(), "2026-01-05 10:00:00");
    EXPECT_LT(lent.get<std::string>(), "2026-01-05 10:01:00");
    EXPECT_EQ(deadline("drawn", drawn), lent);
}

}  // namespace
