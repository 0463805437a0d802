// Scripts: reading their lines, and playing them through a headless engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "devtools/Script.h"
#include "devtools/ScriptRunner.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/settings/ScopedSettings.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsStore.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace {

// One row of the table below: a script line and all the fields that its step must have. A row
// fills even the fields its verb does not use, with zero, false or an empty text, so a verb that
// wrote into a field of another verb would fail.
struct GoodLine {
    const char* text;
    ScriptVerb verb;
    double seconds;
    float dx;
    bool yes;
    const char* name;
    const char* value;
};

// Each text is parsed as a whole script of its own, which is why the step's line is 1 for all
// rows. A new verb needs a row here and rows for its refusals in ABadLineIsNamedWithItsReason.
TEST(ScriptParserTest, EveryVerbReadsItsArguments) {
    // The rows also fix how loosely a line may be written: outer and repeated spaces do not count,
    // a trailing carriage return is dropped, and an until without a time gets
    // kUntilDefaultTimeoutSec. The file of a shot and the value of a set run to the end of the
    // line, so both may hold spaces.
    const GoodLine lines[] = {
        {"wait 2", ScriptVerb::Wait, 2.0, 0, false, "", ""},
        {"  wait   0.25  ", ScriptVerb::Wait, 0.25, 0, false, "", ""},
        {"until state=Playing", ScriptVerb::Until, kUntilDefaultTimeoutSec, 0, false, "Playing",
         ""},
        {"until state=Normal 3.5", ScriptVerb::Until, 3.5, 0, false, "Normal", ""},
        {"click LevelUI/pauseBtn", ScriptVerb::Click, 0, 0, false, "LevelUI/pauseBtn", ""},
        {"drag -120 0.5", ScriptVerb::Drag, 0.5, -120.0f, false, "", ""},
        {"tap", ScriptVerb::Tap, 0, 0, false, "", ""},
        {"key back", ScriptVerb::KeyBack, 0, 0, false, "", ""},
        {"video yes", ScriptVerb::Video, 0, 0, true, "", ""},
        {"video no", ScriptVerb::Video, 0, 0, false, "", ""},
        {"shot shots/the start.png", ScriptVerb::Shot, 0, 0, false, "shots/the start.png", ""},
        {"state", ScriptVerb::State, 0, 0, false, "", ""},
        {"set userName 游客 1234", ScriptVerb::Set, 0, 0, false, "userName", "游客 1234"},
        {"quit\r", ScriptVerb::Quit, 0, 0, false, "", ""},
    };
    for (const GoodLine& line : lines) {
        SCOPED_TRACE(line.text);
        std::string error;
        const auto script = ParseScript(line.text, "s.txt", error);
        ASSERT_TRUE(script) << error;
        // Fatal on purpose: the next line takes the first step, which must exist.
        ASSERT_EQ(script->steps.size(), 1u);
        const ScriptStep& step = script->steps[0];
        EXPECT_EQ(step.line, 1);
        EXPECT_EQ(step.verb, line.verb);
        EXPECT_DOUBLE_EQ(step.seconds, line.seconds);
        EXPECT_FLOAT_EQ(step.dx, line.dx);
        EXPECT_EQ(step.yes, line.yes);
        EXPECT_EQ(step.name, line.name);
        EXPECT_EQ(step.value, line.value);
    }
}

TEST(ScriptParserTest, CommentsAndBlankLinesCountAsLinesButAreNoSteps) {
    std::string error;
    const auto script = ParseScript("# set up\n\nvideo no\n   \n  # go\ntap\n", "s.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps.size(), 2u);
    EXPECT_EQ(script->steps[0].line, 3);
    EXPECT_EQ(script->steps[1].line, 6);
    EXPECT_EQ(script->fileName, "s.txt");
}

TEST(ScriptParserTest, ABadLineIsNamedWithItsReason) {
    // Each row pairs a bad line with the exact message. Verbs are matched with their case, so
    // 'Wait' is unknown. Times must be finite and not negative: 'nan' and '1e999', which is too
    // large for a double, are refused just like a word, while the DX of a drag may be negative.
    const std::pair<const char*, const char*> lines[] = {
        {"jump 3", "s.txt:2: unknown verb 'jump'"},
        {"Wait 1", "s.txt:2: unknown verb 'Wait'"},
        {"wait", "s.txt:2: wait takes one number: wait SECONDS"},
        {"wait 1 2", "s.txt:2: wait takes one number: wait SECONDS"},
        {"wait soon", "s.txt:2: wait: 'soon' is not a number of seconds"},
        {"wait -1", "s.txt:2: wait: '-1' is not a number of seconds"},
        {"wait nan", "s.txt:2: wait: 'nan' is not a number of seconds"},
        {"wait 1e999", "s.txt:2: wait: '1e999' is not a number of seconds"},
        {"until Playing", "s.txt:2: until takes a state and a time: until state=NAME [SECONDS]"},
        {"until state=", "s.txt:2: until takes a state and a time: until state=NAME [SECONDS]"},
        {"until state=A 1 2",
         "s.txt:2: until takes a state and a time: until state=NAME [SECONDS]"},
        {"until state=A later", "s.txt:2: until: 'later' is not a number of seconds"},
        {"click", "s.txt:2: click takes one path: click NAME or click PARENT/NAME"},
        {"click a b", "s.txt:2: click takes one path: click NAME or click PARENT/NAME"},
        {"click LevelUI//pauseBtn",
         "s.txt:2: click: 'LevelUI//pauseBtn' has an empty name in its path"},
        {"click pauseBtn/", "s.txt:2: click: 'pauseBtn/' has an empty name in its path"},
        {"drag 100", "s.txt:2: drag takes two numbers: drag DX SECONDS"},
        {"drag left 1", "s.txt:2: drag: 'left' is not a number of pixels"},
        {"drag 100 -1", "s.txt:2: drag: '-1' is not a number of seconds"},
        {"tap 3", "s.txt:2: tap takes nothing after it"},
        {"key home", "s.txt:2: key knows one key: key back"},
        {"key", "s.txt:2: key knows one key: key back"},
        {"video maybe", "s.txt:2: video takes yes or no: video yes|no"},
        {"shot", "s.txt:2: shot takes a file: shot FILE"},
        {"state now", "s.txt:2: state takes nothing after it"},
        {"set DiamondNum", "s.txt:2: set takes a key and a value: set KEY VALUE"},
        {"quit 0", "s.txt:2: quit takes nothing after it"},
    };
    for (const auto& [line, expected] : lines) {
        SCOPED_TRACE(line);
        std::string error;
        EXPECT_FALSE(ParseScript(std::string("wait 1\n") + line + "\nquit\n", "s.txt", error));
        EXPECT_EQ(error, expected);
    }
}

TEST(ScriptParserTest, AFileThatCannotBeReadIsAnError) {
    voxa::test::TempDir dir;
    std::string error;
    EXPECT_FALSE(LoadScript(dir / "missing.txt", error));
    EXPECT_NE(error.find("missing.txt: cannot read the script"), std::string::npos) << error;
    // A directory exists but holds no text to read, so it has to fail as a missing file does.
    EXPECT_FALSE(LoadScript(dir.Path(), error));

    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before LoadScript opens the file.
    std::ofstream(dir / "s.txt") << "wait 1\nstate\n";
    const auto script = LoadScript(dir / "s.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->steps.size(), 2u);
    EXPECT_EQ(script->fileName, (dir / "s.txt").string());
}

// The application's side of a run, as the runner sees it.
class RecordingControl : public engine::FrameControl {
public:
    // Only notes the exit code; the loop in ScriptRunnerTest::Play sees it after the script's turn
    // and ends the run.
    void Stop(int exitCode) override { stopped = exitCode; }
    engine::Image CaptureFrame() override { return {}; }
    nlohmann::json StateReport() const override {
        // The count goes up on each call, whichever report is returned. With no report set, the
        // count itself is the answer, so printed output shows how often the runner asked.
        ++reports;
        return report.is_null() ? nlohmann::json{{"reports", reports}} : report;
    }

    // Empty means that the run was not stopped, which differs from a stop with exit code 0:
    // EXPECT_FALSE on it checks that no stop came, not that the code was zero.
    std::optional<int> stopped;
    // Mutable because StateReport is const and still has to count.
    mutable int reports = 0;
    nlohmann::json report;  // what the state report says, when set
};

// A headless engine that a script plays, a fixed 1/60 s a frame, as the application runs it.
class ScriptRunnerTest : public ::testing::Test {
protected:
    // Input must be installed before the first frame, as the drag, tap and key steps act through
    // it.
    void SetUp() override { engine::InstallInput(world.Engine()); }

    // Runs frames until the script stops the run (or `maxFrames` pass); answers the frames run.
    int Play(const std::string& text, ScriptHooks hooks = {}, bool stopAtEnd = true,
             int maxFrames = 2000) {
        std::string error;
        auto script = ParseScript(text, "s.txt", error);
        EXPECT_TRUE(script) << error;
        // Play returns a value, so it cannot use a fatal assertion; it reports the parse error
        // above and leaves with 0 frames instead of using an empty script.
        if (!script) return 0;
        // The runner is a member so that a test can still question it after Play returns. A second
        // Play replaces the runner but keeps the same world, settings and control.
        runner = std::make_unique<ScriptRunner>(std::move(*script), std::move(hooks), stopAtEnd);
        // Without this reset, a second Play in the same test would find the old exit code and
        // return after 0 frames.
        control.stopped.reset();
        int frames = 0;
        while (!control.stopped && frames < maxFrames) {
            world.Step();
            ++frames;
            // The order is frame, onFrame, script. A state set here for frame 60 is seen by the
            // script in frame 60, while input that the script gives after a frame can be recorded
            // in the next frame at the earliest.
            if (onFrame) onFrame(frames);
            runner->AfterFrame(world.Engine(), control);
        }
        return frames;
    }

    // Declared before the world, so it is in place before the engine is made and is destroyed
    // after it.
    engine::ScopedSettings settings;
    voxa::test::TestWorld world;
    RecordingControl control;
    std::unique_ptr<ScriptRunner> runner;
    std::function<void(int frame)> onFrame;  // runs after each frame, before the script's turn
};

TEST_F(ScriptRunnerTest, WaitsCountTheRunsOwnTime) {
    // The script starts after the first frame; two seconds are 120 frames of 1/60 s.
    EXPECT_EQ(Play("wait 2\n"), 121);
    // Reaching the end of a script counts as success, with exit code 0.
    EXPECT_EQ(control.stopped, 0);
    // 1 + 30 + 30 frames: the second wait starts in the frame in which the first one ends, so a
    // chain of waits loses no frames. In the same way, a wait of 0 and the quit after it both run
    // in the first frame.
    EXPECT_EQ(Play("wait 0.5\nwait 0.5\n"), 61);
    EXPECT_EQ(Play("wait 0\nquit\n"), 1);
}

TEST_F(ScriptRunnerTest, TheEndOfTheScriptStopsTheRunOnlyWhenAsked) {
    // The script is done after 7 frames, but with stopAtEnd false the run goes on until the limit
    // of 100 frames ends it.
    EXPECT_EQ(Play("wait 0.1\n", {}, false, 100), 100);
    EXPECT_FALSE(control.stopped);
    EXPECT_TRUE(runner->Finished());
    // quit stops it all the same.
    EXPECT_EQ(Play("wait 0.1\nquit\nwait 5\n", {}, false), 7);
    EXPECT_EQ(control.stopped, 0);
    engine::LogCapture log;
    runner->RunEnded(world.Engine());
    EXPECT_EQ(log.Count(spdlog::level::warn), 0u) << "the steps after a quit are not unfinished";
    // The limit of 20 frames cuts the run short inside the second wait, which began in frame 7 and
    // needs 300 frames. The warning must name that step's line, 2.
    Play("wait 0.1\nwait 5\n", {}, false, 20);
    runner->RunEnded(world.Engine());
    EXPECT_TRUE(log.Contains("s.txt:2: the run ended after frame", spdlog::level::warn));
}

TEST_F(ScriptRunnerTest, UntilWaitsForTheGameStateAndTimesOut) {
    // No state for 10 frames, then "Normal", and "Playing" from frame 60 on.
    std::optional<std::string> state;
    // Play counts its frames from 1 each time, so this timetable starts afresh for each script
    // below.
    onFrame = [&state](int frame) {
        state = frame < 10 ? std::nullopt
                           : std::optional<std::string>(frame < 60 ? "Normal" : "Playing");
    };
    ScriptHooks hooks;
    hooks.gameState = [&state] { return state; };
    // The step sees the new state in the very frame that brings it, so the run stops at frame 60,
    // well within the 2 seconds allowed.
    EXPECT_EQ(Play("until state=Playing 2\n", hooks), 60);
    EXPECT_EQ(control.stopped, 0);

    engine::LogCapture log;
    // The first wait ends in frame 7 and 0.5 s are 30 frames more, so the step gives up in frame
    // 37, when the state is still Normal. The time limit counts from the start of the step, not of
    // the run.
    EXPECT_EQ(Play("wait 0.1\nuntil state=Playing 0.5\nquit\n", hooks), 37);
    // A step that fails ends the run with its own exit code; the quit after it is not reached, or
    // the code would be 0.
    EXPECT_EQ(control.stopped, ScriptRunner::kFailedStepExitCode);
    EXPECT_TRUE(
        log.Contains("s.txt:2: timed out after 0.5 s waiting for state=Playing (the state "
                     "is Normal)",
                     spdlog::level::err));
}

// Without a hook of the game's, the state is the one the state report's "game" section gives.
TEST_F(ScriptRunnerTest, UntilReadsTheGameSectionOfTheStateReport) {
    // In the first four frames the report is still unset and has no "game" section. The step has
    // to take that as no state yet and keep waiting.
    onFrame = [this](int frame) {
        if (frame == 5) control.report = {{"game", {{"state", "Normal"}}}};
        if (frame == 20) control.report = {{"game", {{"state", "Playing"}}}};
    };
    EXPECT_EQ(Play("until state=Playing 1\n"), 20);
    EXPECT_EQ(control.stopped, 0);

    engine::LogCapture log;
    // The callback must go first: left in place, it would put a "game" section into the report
    // again at frame 5.
    onFrame = {};
    control.report = {{"towerDemo", {{"landings", 1}}}};
    EXPECT_EQ(Play("\nuntil state=Playing 1\n"), 61);
    EXPECT_EQ(control.stopped, ScriptRunner::kFailedStepExitCode);
    EXPECT_TRUE(
        log.Contains("s.txt:2: timed out after 1 s waiting for state=Playing (no game "
                     "state in this scene)",
                     spdlog::level::err));
}

TEST_F(ScriptRunnerTest, SetKeepsTheStoredTypeAndInfersANewOne) {
    auto& store = engine::Settings::Current();
    // These three keys exist before the script runs, each with a type that the new text alone
    // would not always suggest: "1" looks like an int but Volume stays a float, and "42" stays a
    // string for userName.
    store.SetInt("DiamondNum", 5);
    store.SetFloat("Volume", 0.5f);
    store.SetString("userName", "old");
    engine::LogCapture log;
    Play(
        "set DiamondNum 70\nset Volume 1\nset userName 42\nset NewInt -3\nset NewFloat 2.5\n"
        "set NewText hello there\n");
    EXPECT_EQ(control.stopped, 0);
    // The lists are compared in order and in full. The keys are sorted by their bytes, so capitals
    // come first and userName is last; a key left over from elsewhere would fail the test too.
    const std::vector<engine::SettingEntry> expected = {
        {"DiamondNum", engine::SettingType::Int, 70},
        {"NewFloat", engine::SettingType::Float, 2.5f},
        {"NewInt", engine::SettingType::Int, -3},
        {"NewText", engine::SettingType::String, std::string("hello there")},
        {"Volume", engine::SettingType::Float, 1.0f},
        {"userName", engine::SettingType::String, std::string("42")},
    };
    EXPECT_EQ(store.All(), expected);
    // A new key is logged with its script line and the type chosen for it, so a mistyped key name
    // shows up in the log instead of passing silently as a new setting.
    EXPECT_TRUE(log.Contains("s.txt:4: 'NewInt' is a new settings key, stored as an int"));
    EXPECT_TRUE(log.Contains("s.txt:6: 'NewText' is a new settings key, stored as a string"));

    Play("set DiamondNum many\n");
    EXPECT_EQ(control.stopped, ScriptRunner::kFailedStepExitCode);
    EXPECT_TRUE(
        log.Contains("s.txt:1: 'many' is not an int, the type of the settings key "
                     "'DiamondNum'",
                     spdlog::level::err));
    EXPECT_EQ(store.GetInt("DiamondNum"), 70) << "a refused value was stored";
    // The whole text must be a number: "1.5x" is refused rather than read as 1.5, and Volume keeps
    // the 1 set by the first script.
    Play("set Volume 1.5x\n");
    EXPECT_EQ(control.stopped, ScriptRunner::kFailedStepExitCode);
    EXPECT_FLOAT_EQ(store.GetFloat("Volume"), 1.0f);
}

TEST_F(ScriptRunnerTest, StepsThatNeedWhatTheRunLacksFail) {
    engine::LogCapture log;
    // Play is given no hooks here, so there is no setVideoReady for the step to call.
    Play("video yes\n");
    EXPECT_EQ(control.stopped, ScriptRunner::kFailedStepExitCode);
    EXPECT_TRUE(log.Contains("s.txt:1: no desktop SDK in this run", spdlog::level::err));

    // This run has no picture to save: RecordingControl answers CaptureFrame with an empty image.
    Play("shot a.png\n");
    EXPECT_EQ(control.stopped, ScriptRunner::kFailedStepExitCode);
    EXPECT_TRUE(log.Contains("s.txt:1: nothing is drawn in this run", spdlog::level::err));

    // No UI at all in this engine: no object to click.
    Play("click pauseBtn\n");
    EXPECT_EQ(control.stopped, ScriptRunner::kFailedStepExitCode);
    EXPECT_TRUE(log.Contains("s.txt:1: no active UI object 'pauseBtn'", spdlog::level::err));
}

// What the game reads of the pointer and the back key, frame by frame.
struct InputFrame {
    // Separate flags, so that the test below can count any of them through a pointer to member.
    // Down, up and back are events of a single frame; held is a state that lasts.
    bool down, held, up, back;
    glm::vec2 at;
};

TEST_F(ScriptRunnerTest, DragTapAndBackReachTheGameAsAPlayersInput) {
    std::vector<InputFrame> seen;
    // Takes one record a frame, so distances between records are numbers of frames.
    onFrame = [&seen](int) {
        seen.push_back({engine::Input::GetPointerDown(), engine::Input::PointerHeld(),
                        engine::Input::GetPointerUp(), engine::Input::BackPressed(),
                        engine::Input::PointerPosition()});
    };
    // Without a UI the screen is the headless one, 1080 x 2248: its middle is (540, 1124).
    Play("drag 60 0.5\nkey back\ntap\n");
    const auto count = [&seen](bool InputFrame::*flag) {
        return std::count_if(seen.begin(), seen.end(),
                             [flag](const InputFrame& f) { return f.*flag; });
    };
    // One press and one release for the drag, and one of each for the tap. A flag that stayed up
    // for a second frame would raise these counts.
    EXPECT_EQ(count(&InputFrame::down), 2);
    EXPECT_EQ(count(&InputFrame::up), 2);
    EXPECT_EQ(count(&InputFrame::back), 1);

    // The drag: pressed in the middle, 2 pixels further right each frame for half a second,
    // released where it ended.
    const auto press =
        std::find_if(seen.begin(), seen.end(), [](const InputFrame& f) { return f.down; });
    // Fatal, because the lines after it read through the iterator, which must not be the end.
    ASSERT_NE(press, seen.end());
    EXPECT_EQ(press->at, glm::vec2(540, 1124));
    const auto release = std::find_if(press, seen.end(), [](const InputFrame& f) { return f.up; });
    ASSERT_NE(release, seen.end());
    // Half a second is 30 frames of movement, and the release comes in the frame after the last of
    // them.
    EXPECT_EQ(release - press, 31);
    for (auto f = press + 1; f != release; ++f) {
        EXPECT_TRUE(f->held);
        // 60 pixels over 30 frames are 2 pixels a frame, which leads from x 540 to 600. The
        // release then adds no travel of its own, so the finger lifts where the drag ended.
        EXPECT_NEAR(f->at.x - (f - 1)->at.x, 2.0f, 1e-3f);
        EXPECT_EQ(f->at.y, 1124.0f);
    }
    EXPECT_EQ(release->at, glm::vec2(600, 1124));
    // The back key and the tap come after the release, in frames of their own.
    const auto back = std::find_if(release, seen.end(), [](const InputFrame& f) { return f.back; });
    ASSERT_NE(back, seen.end());
    // The search starts at the release itself, so a back key in the same frame would give a
    // distance of 0 and fail.
    EXPECT_GT(back - release, 0);
    const auto tap = std::find_if(back, seen.end(), [](const InputFrame& f) { return f.down; });
    ASSERT_NE(tap, seen.end());
    EXPECT_GT(tap - back, 0);
    EXPECT_EQ(tap->at, glm::vec2(540, 1124));
    // A tap is as short as it can be: pressed in one frame and let go in the next.
    EXPECT_TRUE((tap + 1)->up);
}

TEST_F(ScriptRunnerTest, VideoSetsTheSdksReadinessAndStateReportsOnce) {
    std::vector<bool> ready;
    ScriptHooks hooks;
    // Notes each value in order, so the comparison below also catches a call too many or in the
    // wrong order.
    hooks.setVideoReady = [&ready](bool yes) { ready.push_back(yes); };
    // The state step prints to standard output. Only the run itself is captured, and the capture
    // is ended before the checks.
    testing::internal::CaptureStdout();
    Play("video no\nstate\nvideo yes\n", hooks);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ready, (std::vector<bool>{false, true}));
    // The report is one compact line of JSON. The 1 shows that the runner asked for it just once,
    // and not for the video steps beside it.
    EXPECT_EQ(out, "{\"reports\":1}\n");
    EXPECT_TRUE(runner->NeedsPictures() == false);
}

}  // namespace
