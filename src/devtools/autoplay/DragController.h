#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "engine/core/Random.h"

class VOXA_RotateCtrl;

namespace voxa::autoplay {

// Turns the tower to a target angle only through injected pointer events, as a finger would:
// press, a few sideways moves, and a release where the last move ended (so the swipe leaves no
// spin). The moves invert the tower's drag formula: a pointer travel of dx pixels turns the
// tower by −dx × its degrees per pixel. Events injected in one frame act in the next.
class DragController {
public:
    struct Options {
        int minMoveFrames = 2;  // a drag's length in frames, drawn per drag
        int maxMoveFrames = 5;
        double toleranceDegrees = 0.5;  // turns smaller than this are left alone
        // After a turn the finger rests on the screen for a while, ready for the next one.
        int minRestFrames = 15;
        int maxRestFrames = 45;
        int maxHoldFrames = 240;  // a finger waiting this long to move lets go
    };

    DragController(std::uint32_t seed, Options options);

    // Once a frame. `target`: the tower angle wanted (unwrapped, near the expected angle), or
    // absent. `clearFrames`: how many of the coming frames the tower may turn without sweeping
    // anything into the ball (0: none). The finger goes down as soon as a turn is wanted and
    // moves only while turning is clear; when only one clear frame is left it finishes the turn
    // in one move. Between turns it rests, held still (a still frame turns nothing), and lifts
    // after a while; it lifts and goes down again when a move would leave the screen.
    void Step(VOXA_RotateCtrl& rotate, std::optional<double> target, int clearFrames);

    // The tower's angle once the moves injected so far have acted.
    double ExpectedAngle(const VOXA_RotateCtrl& rotate) const;

    bool Pressed() const { return phase_ != Phase::Idle; }
    int DragsStarted() const { return drags_; }

    // Lets go where the finger is (no travel, so no spin).
    void Release();

private:
    enum class Phase { Idle, Pressed, Moving };

    void Rest();
    // `turn`, or the same turn a whole revolution the other way when only that keeps the finger
    // on the screen.
    double FitOnScreen(const VOXA_RotateCtrl& rotate, double turn) const;

    void Press(const VOXA_RotateCtrl& rotate, double turn);
    void Move(const VOXA_RotateCtrl& rotate, double turn, int clearFrames);

    Options options_;
    engine::Random random_;
    Phase phase_ = Phase::Idle;
    glm::vec2 pointer_{0.0f};
    double expected_ = 0.0;
    int movesLeft_ = 0;
    int heldFrames_ = 0;
    int restFrames_ = 0;  // still frames left before the finger lifts
    int drags_ = 0;
};

}  // namespace voxa::autoplay
