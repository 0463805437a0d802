// The play script that borrows a skin for a video, run through the voxa executable, and a
// second start on the same data folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"

namespace {

struct VoxaRun {
    int exitCode = -1;
    std::vector<nlohmann::json> states;  // one line per `state` step
    std::string out;
};

VoxaRun Voxa(const std::string& arguments) {
    const voxa::test::CommandResult ran =
        voxa::test::RunCommand(VOXA_EXECUTABLE " --headless " + arguments + " 2>/dev/null");
    VoxaRun run;
    run.exitCode = ran.exitCode;
    run.out = ran.out;
    std::istringstream lines(ran.out);
    for (std::string line; std::getline(lines, line);)
        if (line.size() > 1 && line.front() == '{' && line.back() == '}')
            run.states.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

}  // namespace

TEST(SkinScriptTest, ASkinBorrowedForAVideoIsWornByTheBallAndStillInUseAtTheNextStart) {
    voxa::test::TempDir data;
    const std::string dataDir = " --data-dir " + data.Path().string();
    const VoxaRun borrow =
        Voxa("--script " VOXA_SOURCE_DIR "/scripts/play/borrow-skin.script" + dataDir);
    ASSERT_EQ(borrow.exitCode, 0);
    ASSERT_EQ(borrow.states.size(), 2u);
    const nlohmann::json& lent = borrow.states[0];
    EXPECT_EQ(lent["game"]["skin"], "Ninja");
    EXPECT_EQ(lent["settings"]["SkinUnlockShow_Ninja"]["value"], 1);
    EXPECT_FALSE(lent["settings"]["LimitSkin_Ninja"]["value"].get<std::string>().empty());
    const nlohmann::json& playing = borrow.states[1]["game"];
    EXPECT_EQ(playing["state"], "Playing");
    EXPECT_EQ(playing["ballMaterial"], "VOXA/Materials/PlayerBall/Ninja");

    // Within the hour the next start keeps the skin on.
    const VoxaRun again = Voxa("--frames 120 --state" + dataDir);
    ASSERT_EQ(again.exitCode, 0);
    const nlohmann::json report = nlohmann::json::parse(again.out, nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["game"]["skin"], "Ninja");
}
