/*
 * Plays a parsed script against the running engine from AfterFrame, injecting pointer and key
 * input, reading state, changing settings and taking screenshots. Take runs the current step,
 * which answers Done, Waiting or Failed: Done moves on within the same frame, Waiting resumes the
 * step after the next frame, and Failed stops the run. `phase_` counts how often the current step
 * has waited, so a step that spans frames uses it to know which part is due. The press point and
 * the drag's progress are kept in members between those calls.
 */
#include "devtools/ScriptRunner.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "devtools/UiObjectLookup.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

// Frame times add up in binary fractions: 120 frames of 1/60 s may fall short of 2 s by a hair.
constexpr double kTimeSlackSec = 1e-6;

// Without a UI system a fixed size stands in, so taps and drags still have a centre to start from.
glm::vec2 ScreenSize() {
    const engine::ui::UiSystem* ui = engine::ui::UiSystem::Current();
    return ui ? glm::vec2(ui->ScreenSize()) : glm::vec2(1080.0f, 2248.0f);
}

// The whole text must be the number: "12.5" and "12 " leave characters over, and a value beyond
// int is reported as out of range.
std::optional<int> ReadInt(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// An overflow such as "1e99" comes back from strtof as infinity and is refused by the finite
// check, as are "inf" and "nan".
std::optional<float> ReadFloat(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// No answer means that the key is not stored yet, which Set treats as a new key.
std::optional<engine::SettingType> StoredType(std::string_view key) {
    for (const engine::SettingEntry& entry : engine::Settings::Current().All())
        if (entry.key == key) return entry.type;
    return std::nullopt;
}

// The article is part of the text because the messages place it straight into a sentence.
const char* TypeName(engine::SettingType type) {
    switch (type) {
        case engine::SettingType::Int:
            return "an int";
        case engine::SettingType::Float:
            return "a float";
        case engine::SettingType::String:
            return "a string";
    }
    return "?";
}

// Warns when something else lies over the point a click aims at: a person would hit that
// instead, and so does the script.
void WarnWhenCovered(const engine::ui::RectTransform& target, glm::vec2 pixels,
                     const std::string& where) {
    const engine::ui::UiSystem* ui = engine::ui::UiSystem::Current();
    if (!ui) return;
    const engine::ui::Graphic* hit = ui->Raycast(pixels);
    // A hit on a child counts as well, since a widget's label or picture often lies over the
    // widget itself.
    if (hit && (&hit->GetTransform() == &target || hit->GetTransform().IsChildOf(target))) return;
    spdlog::warn(
        "{}: the click lands on {}, not on '{}'", where,
        hit ? fmt::format("'{}'", hit->Owner().Name()) : std::string("nothing that takes it"),
        target.Owner().Name());
}

}  // namespace

std::vector<engine::SceneObject*> RootCanvases() {
    std::vector<engine::SceneObject*> roots;
    if (const engine::ui::UiSystem* ui = engine::ui::UiSystem::Current())
        for (engine::ui::Canvas* canvas : ui->Canvases())
            roots.push_back(&canvas->Owner());
    return roots;
}

ScriptRunner::ScriptRunner(Script script, ScriptHooks hooks, bool stopAtEnd)
    : script_(std::move(script)), hooks_(std::move(hooks)), stopAtEnd_(stopAtEnd) {}

// Shot is the one verb that reads the drawn frame, so other scripts can do without pictures.
bool ScriptRunner::NeedsPictures() const {
    return std::any_of(script_.steps.begin(), script_.steps.end(),
                       [](const ScriptStep& s) { return s.verb == ScriptVerb::Shot; });
}

// Called once a frame. A run of instant steps, such as set, state and shot, finishes in one call,
// while a waiting step ends the call and is taken again in the next.
void ScriptRunner::AfterFrame(engine::Engine& engine, engine::FrameControl& control) {
    const double now = engine.GetTime().realTime;
    // Steps that take no frame of their own follow each other within one frame.
    while (!Finished()) {
        const ScriptStep& step = script_.steps[next_];
        // The clock of a step starts at its first take, not when the script starts, so waits and
        // timeouts count from there.
        if (phase_ == 0) startSec_ = now;
        const Progress progress = Take(step, engine, control);
        if (progress == Progress::Waiting) {
            ++phase_;
            return;
        }
        if (progress == Progress::Failed) {
            spdlog::error("{}:{}: {}", script_.fileName, step.line, failure_);
            // Moving past the last step keeps the rest from being taken, should frames still run
            // after the stop is asked for.
            next_ = script_.steps.size();
            stopAtEnd_ = false;  // stopped already, with the failure's status
            control.Stop(kFailedStepExitCode);
            return;
        }
        // Must be reset before the next step, which would otherwise begin in the middle of its
        // press or drag and with the old start time.
        phase_ = 0;
        ++next_;
        if (step.verb == ScriptVerb::Quit) {
            next_ = script_.steps.size();  // what follows a quit is never taken
            stopAtEnd_ = false;
            control.Stop(0);
            return;
        }
    }
    // Clearing the flag makes the message and the stop happen once. A script without steps gets
    // here in its first frame.
    if (stopAtEnd_) {
        stopAtEnd_ = false;
        spdlog::info("{}: the script is done", script_.fileName);
        control.Stop(0);
    }
}

// A run can end before the script does, for instance at a frame limit; the warning names the step
// that was still open.
void ScriptRunner::RunEnded(engine::Engine& engine) {
    if (Finished()) return;
    spdlog::warn("{}:{}: the run ended after frame {}, before this step was done", script_.fileName,
                 script_.steps[next_].line, engine.GetTime().frameCount);
}

// Waiting here promises that the same step is passed in again after the next frame, with `phase_`
// one higher.
ScriptRunner::Progress ScriptRunner::Take(const ScriptStep& step, engine::Engine& engine,
                                          engine::FrameControl& control) {
    const double now = engine.GetTime().realTime;
    switch (step.verb) {
        case ScriptVerb::Wait:
            return Wait(step, now);
        case ScriptVerb::Until:
            return Until(step, now, control);
        case ScriptVerb::Click:
            return Click(step);
        case ScriptVerb::Drag:
            return Drag(step, now);
        case ScriptVerb::Tap:
            return Press(ScreenSize() * 0.5f);
        case ScriptVerb::KeyBack:
            if (phase_ > 0) return Progress::Done;  // the frame that saw it has run
            engine::Input::InjectBack();
            return Progress::Waiting;
        case ScriptVerb::Video:
            return Video(step);
        case ScriptVerb::Shot:
            return Shot(step, control);
        case ScriptVerb::State:
            return PrintState(control);
        case ScriptVerb::Set:
            return Set(step);
        case ScriptVerb::Quit:
            return Progress::Done;
    }
    // Every verb returns above, so this is reached only by a value outside the enum.
    return Fail("unknown step");
}

ScriptRunner::Progress ScriptRunner::Fail(std::string reason) {
    failure_ = std::move(reason);
    return Progress::Failed;
}

ScriptRunner::Progress ScriptRunner::Wait(const ScriptStep& step, double now) {
    // With "wait 2", an elapsed 1.9999999 s plus the slack passes 2 and ends the wait in this
    // frame rather than the next. "wait 0" is done at once.
    return now - startSec_ + kTimeSlackSec >= step.seconds ? Progress::Done : Progress::Waiting;
}

ScriptRunner::Progress ScriptRunner::Until(const ScriptStep& step, double now,
                                           const engine::FrameControl& control) {
    const std::optional<std::string> state = GameState(control);
    // Compared before the time is checked, so a state that arrives in the very frame of the
    // timeout still counts. An absent state equals no name.
    if (state == step.name) return Progress::Done;
    if (now - startSec_ + kTimeSlackSec < step.seconds) return Progress::Waiting;
    return Fail(fmt::format("timed out after {} s waiting for state={} ({})", step.seconds,
                            step.name,
                            state ? fmt::format("the state is {}", *state)
                                  : std::string("no game state in this scene")));
}

std::optional<std::string> ScriptRunner::GameState(const engine::FrameControl& control) const {
    // A hook, when given, has the final word, even if it answers that there is no state.
    if (hooks_.gameState) return hooks_.gameState();
    // Else the state the game reports on exit, when it has a "game" section.
    const nlohmann::json report = control.StateReport();
    // Each level is checked before it is read, so a report of another shape gives no state instead
    // of a throw.
    const auto game = report.find("game");
    if (game == report.end() || !game->is_object()) return std::nullopt;
    const auto state = game->find("state");
    if (state == game->end() || !state->is_string()) return std::nullopt;
    return state->get<std::string>();
}

ScriptRunner::Progress ScriptRunner::Click(const ScriptStep& step) {
    // The object is looked up only in the first phase. Later ones go by the stored point, so a
    // widget that moves or vanishes under the press does not fail the click.
    if (phase_ > 0) return Press(pressedAt_);
    const std::vector<engine::SceneObject*> roots =
        hooks_.uiRoots ? hooks_.uiRoots() : RootCanvases();
    std::string error;
    const engine::ui::RectTransform* rect = FindUiObject(roots, step.name, error);
    if (!rect) return Fail(std::move(error));
    glm::vec2 pixels;
    if (!ScreenCentreOf(*rect, pixels))
        return Fail(fmt::format("the UI object '{}' is on no canvas", step.name));
    const glm::vec2 screen = ScreenSize();
    // The far edges are outside: on a screen 1080 wide, x = 1079.5 can be clicked and x = 1080
    // cannot.
    if (pixels.x < 0.0f || pixels.y < 0.0f || pixels.x >= screen.x || pixels.y >= screen.y)
        return Fail(
            fmt::format("the UI object '{}' is off the screen (its centre is at {:.0f}, "
                        "{:.0f} on a screen of {:.0f} x {:.0f})",
                        step.name, pixels.x, pixels.y, screen.x, screen.y));
    // Only a warning: the press still goes to the point, and whatever lies on top gets it.
    WarnWhenCovered(*rect, pixels, fmt::format("{}:{}", script_.fileName, step.line));
    return Press(pixels);
}

// Presses at `at` in this frame's turn, releases in the next, and is done in the one after:
// the widgets see the press and the release in frames of their own, as a click.
ScriptRunner::Progress ScriptRunner::Press(glm::vec2 at) {
    if (phase_ == 0) {
        // Kept for the release, so that it lands where the press did whatever `at` a later call
        // passes.
        pressedAt_ = at;
        engine::Input::InjectPointerDown(at);
        return Progress::Waiting;
    }
    if (phase_ == 1) {
        engine::Input::InjectPointerUp(pressedAt_);
        return Progress::Waiting;
    }
    return Progress::Done;
}

ScriptRunner::Progress ScriptRunner::Drag(const ScriptStep& step, double now) {
    const glm::vec2 start = ScreenSize() * 0.5f;
    const glm::vec2 end = start + glm::vec2(step.dx, 0.0f);
    if (phase_ == 0) {
        // Both values are left over from an earlier drag and would end this one too soon.
        dragFraction_ = 0.0f;
        released_ = false;
        engine::Input::InjectPointerDown(start);
        return Progress::Waiting;
    }
    // The frame after the release has run, so the next step starts with the pointer up.
    if (released_) return Progress::Done;
    if (dragFraction_ < 1.0f) {
        // Evenly in time: each frame moves the pointer to where the drag should be by now.
        const double elapsed = now - startSec_ + kTimeSlackSec;
        // The cap at 1 keeps a late frame from overshooting the end. A drag of 0 seconds makes its
        // whole way in one move, which also avoids dividing by zero.
        dragFraction_ =
            step.seconds > 0.0 ? static_cast<float>(std::min(1.0, elapsed / step.seconds)) : 1.0f;
        engine::Input::InjectPointerMove(start + (end - start) * dragFraction_);
        return Progress::Waiting;
    }
    // The last move has been seen: release where the drag ended, then give it a frame.
    engine::Input::InjectPointerUp(end);
    released_ = true;
    return Progress::Waiting;
}

ScriptRunner::Progress ScriptRunner::Shot(const ScriptStep& step, engine::FrameControl& control) {
    // Captured in the same call as the steps just before it, so their input or settings do not
    // show in the picture until another frame has been drawn.
    const engine::Image frame = control.CaptureFrame();
    if (frame.Empty()) return Fail("nothing is drawn in this run to take a screenshot of");
    if (!engine::WritePng(step.name, frame))
        return Fail(fmt::format("cannot write the screenshot '{}'", step.name));
    spdlog::info("{}:{}: screenshot written to '{}'", script_.fileName, step.line, step.name);
    return Progress::Done;
}

ScriptRunner::Progress ScriptRunner::PrintState(engine::FrameControl& control) {
    // One line, and never a throw over a string that is not UTF-8.
    std::cout << control.StateReport().dump(-1, ' ', false,
                                            nlohmann::json::error_handler_t::replace)
              << std::endl;
    return Progress::Done;
}

// A stored key keeps its type: "5" for a float key is stored as a float, and "abc" for an int key
// fails the step.
ScriptRunner::Progress ScriptRunner::Set(const ScriptStep& step) {
    engine::SettingsStore& settings = engine::Settings::Current();
    const std::optional<engine::SettingType> stored = StoredType(step.name);
    engine::SettingType type = engine::SettingType::String;
    if (stored) {
        type = *stored;
    } else {
        // A new key takes the narrowest type its value reads as.
        type = ReadInt(step.value)     ? engine::SettingType::Int
               : ReadFloat(step.value) ? engine::SettingType::Float
                                       : engine::SettingType::String;
        spdlog::info("{}:{}: '{}' is a new settings key, stored as {}", script_.fileName, step.line,
                     step.name, TypeName(type));
    }
    switch (type) {
        case engine::SettingType::Int:
            if (const auto value = ReadInt(step.value)) {
                settings.SetInt(step.name, *value);
                return Progress::Done;
            }
            // Leaves the switch for the failure below, with the stored value unchanged.
            break;
        case engine::SettingType::Float:
            if (const auto value = ReadFloat(step.value)) {
                settings.SetFloat(step.name, *value);
                return Progress::Done;
            }
            break;
        case engine::SettingType::String:
            settings.SetString(step.name, step.value);
            return Progress::Done;
    }
    return Fail(fmt::format("'{}' is not {}, the type of the settings key '{}'", step.value,
                            TypeName(type), step.name));
}

ScriptRunner::Progress ScriptRunner::Video(const ScriptStep& step) {
    // The hook is empty in runs without the desktop SDK; failing here stops the script rather than
    // letting it go on without the answer it asked for.
    if (!hooks_.setVideoReady) return Fail("no desktop SDK in this run");
    hooks_.setVideoReady(step.yes);
    return Progress::Done;
}
