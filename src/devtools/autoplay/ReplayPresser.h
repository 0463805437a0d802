#pragma once

#include <glm/vec2.hpp>
#include <optional>

// What the bot does between runs, as a player who wants to play on: it lets a revive offer run
// out and, once a result screen with a replay button has shown for a moment, presses replay.
class ReplayPresser {
public:
    static constexpr double kLookSec = 1.5;  // how long the result shows before replay is pressed

    // One frame of an ended run; `realSec` is the frame's real duration (the game clock may
    // stand still while a result shows).
    void Step(double realSec);
    // The run goes on: forget the result screen.
    void Reset() { shownSec_ = 0.0; }

private:
    double shownSec_ = 0.0;
    std::optional<glm::vec2> pressedAt_;  // the pointer is down here, to be released
};
