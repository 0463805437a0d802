// A story played by the executable, headless: the opening (skipped by a tap, or watched in
// full), the bot's play to the girl's floor, the joining picture, and the end of the story.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"

namespace {

// The "game" sections of the state lines a run printed, in order.
std::vector<nlohmann::json> RunStates(const std::string& arguments, int& exitCode) {
    voxa::test::TempDir data;
    const std::string command = VOXA_EXECUTABLE " --headless --mode story --autoplay --data-dir " +
                                data.Path().string() + " " + arguments + " 2>/dev/null";
    const voxa::test::CommandResult run = voxa::test::RunCommand(command);
    exitCode = run.exitCode;
    std::vector<nlohmann::json> states;
    auto take = [&states](const nlohmann::json& report) {
        if (!report.is_object() || !report.contains("game")) return;
        EXPECT_EQ(report.value("problems", nlohmann::json::array()), nlohmann::json::array());
        states.push_back(report["game"]);
    };
    // The report at exit spans lines; a script's state steps print one line each.
    const nlohmann::json whole = nlohmann::json::parse(run.out, nullptr, false);
    if (!whole.is_discarded()) {
        take(whole);
        return states;
    }
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        take(nlohmann::json::parse(line, nullptr, false));
    return states;
}

struct Moment {
    const char* state;
    const char* cutScene;  // null: none on the screen
    bool combined;
};

void ExpectMoments(const std::vector<nlohmann::json>& states, const std::vector<Moment>& moments) {
    ASSERT_EQ(states.size(), moments.size());
    for (std::size_t i = 0; i < moments.size(); ++i) {
        SCOPED_TRACE("state line " + std::to_string(i + 1));
        EXPECT_EQ(states[i]["mode"], "Story");
        EXPECT_EQ(states[i]["state"], moments[i].state);
        if (moments[i].cutScene)
            EXPECT_EQ(states[i]["cutScene"], moments[i].cutScene);
        else
            EXPECT_TRUE(states[i]["cutScene"].is_null());
        EXPECT_EQ(states[i]["combined"], moments[i].combined);
    }
}

// The story's end: the finish reached with the two balls joined, well before time ran out.
void ExpectTheStoryEnded(const nlohmann::json& game) {
    EXPECT_EQ(game["state"], "End");
    EXPECT_TRUE(game["combined"].get<bool>());
    EXPECT_EQ(game["floorsBroken"].get<int>() + 1, game["floorsBuilt"].get<int>())
        << "every floor above the finish broke";
    EXPECT_GT(game["remainTime"].get<double>(), 100.0);
}

TEST(StoryRunTest, AnOpeningSkippedByATapThenTheJoiningThenTheEnd) {
    int exitCode = -1;
    const auto states =
        RunStates("--script " VOXA_PLAY_SCRIPTS "/story-opening-skipped.script", exitCode);
    ASSERT_EQ(exitCode, 0);
    ExpectMoments(states, {{"CutScene", "Opening", false},
                           {"Playing", nullptr, false},
                           {"Playing", nullptr, false},  // a second tap skips nothing
                           {"CutScene", "Joining", false},
                           {"Playing", nullptr, true},
                           {"End", nullptr, true}});
    ASSERT_FALSE(states.empty());
    // Skipped at one second, the story's clock starts at once.
    EXPECT_NEAR(states[1]["remainTime"].get<double>(), 180.0, 0.05);
    EXPECT_LT(states[2]["remainTime"].get<double>(), 179.6);
    ExpectTheStoryEnded(states.back());
}

TEST(StoryRunTest, AnOpeningWatchedInFullThenTheJoiningThenTheEnd) {
    int exitCode = -1;
    const auto states =
        RunStates("--script " VOXA_PLAY_SCRIPTS "/story-opening-watched.script", exitCode);
    ASSERT_EQ(exitCode, 0);
    ExpectMoments(states, {{"CutScene", "Opening", false},  // 7.2 s: under the black mask
                           {"Playing", nullptr, false},     // 7.6 s: playing
                           {"CutScene", "Joining", false},  // 1.8 s into the joining
                           {"Playing", nullptr, true},
                           {"End", nullptr, true}});
    ASSERT_FALSE(states.empty());
    ExpectTheStoryEnded(states.back());
}

// The bot alone, on each of the three story levels (the seed picks the level).
TEST(StoryRunTest, TheBotPlaysEveryStoryLevelThroughTheJoiningToTheEnd) {
    for (const char* seed : {"0", "1", "7"}) {
        SCOPED_TRACE(seed);
        int exitCode = -1;
        const auto states =
            RunStates(std::string("--frames 3000 --state --seed ") + seed, exitCode);
        ASSERT_EQ(exitCode, 0);
        ASSERT_EQ(states.size(), 1u);
        ExpectTheStoryEnded(states.front());
    }
}

}  // namespace
