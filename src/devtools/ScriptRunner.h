#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "devtools/Script.h"
#include "engine/app/FrameDriver.h"

namespace engine {
class SceneObject;
}

// What a script needs to know of the game it drives; each may be left empty when the game has
// no such thing yet, and the steps that need it then fail with a message saying so.
struct ScriptHooks {
    // The objects below which `click` paths start (the user interface's roots).
    std::function<std::vector<engine::SceneObject*>()> uiRoots;
    // The game's state by name ("Normal", "Playing"); nothing while no game state exists.
    // Without it, the "state" of the state report's "game" section is read.
    std::function<std::optional<std::string>()> gameState;
    // Whether the phone's SDK has a rewarded video ready.
    std::function<void(bool)> setVideoReady;
};

// The user interface's roots when the game names none: every enabled root canvas.
std::vector<engine::SceneObject*> RootCanvases();

// Plays a script, frame by frame, as a player and a tester would: it presses and drags the
// pointer through injected input, waits in the run's own time (a fixed 1/60 s a frame headless,
// real time in the window), reads the game's state, writes settings and takes screenshots.
// A step that cannot be done logs "FILE:LINE: reason" and stops the run with exit status 3.
// At the end of the script the run stops with status 0 when `stopAtEnd`, else goes on.
class ScriptRunner : public engine::FrameDriver {
public:
    static constexpr int kFailedStepExitCode = 3;

    ScriptRunner(Script script, ScriptHooks hooks, bool stopAtEnd);

    bool NeedsPictures() const override;
    void AfterFrame(engine::Engine& engine, engine::FrameControl& control) override;
    // Warns when the run ended (by --frames, or the player quitting) before the script did.
    void RunEnded(engine::Engine& engine) override;

    // True once every step has been done.
    bool Finished() const { return next_ >= script_.steps.size(); }

private:
    // What a step says after its turn in a frame.
    enum class Progress { Done, Waiting, Failed };

    Progress Take(const ScriptStep& step, engine::Engine& engine, engine::FrameControl& control);
    Progress Wait(const ScriptStep& step, double now);
    Progress Until(const ScriptStep& step, double now, const engine::FrameControl& control);
    std::optional<std::string> GameState(const engine::FrameControl& control) const;
    Progress Click(const ScriptStep& step);
    Progress Press(glm::vec2 at);
    Progress Drag(const ScriptStep& step, double now);
    Progress Shot(const ScriptStep& step, engine::FrameControl& control);
    Progress PrintState(engine::FrameControl& control);
    Progress Set(const ScriptStep& step);
    Progress Video(const ScriptStep& step);
    Progress Fail(std::string reason);

    Script script_;
    ScriptHooks hooks_;
    bool stopAtEnd_;
    std::size_t next_ = 0;
    // The step under way: the frames it has had, when it began, where it pressed.
    int phase_ = 0;
    double startSec_ = 0.0;
    glm::vec2 pressedAt_{0.0f};
    float dragFraction_ = 0.0f;  // how far the drag has gone
    bool released_ = false;
    std::string failure_;
};
