#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "devtools/autoplay/AutoplayPlanner.h"
#include "devtools/autoplay/DragController.h"
#include "devtools/autoplay/ReplayPresser.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class VOXA_GameController;

// The built-in player (`voxa --autoplay`): each frame it reads the floor below the ball, picks
// the tower angle where the ball falls through a gap or lands on a ground with nothing deadly,
// and drags the tower there with injected pointer input, only while turning cannot sweep an
// obstacle or a ring edge into the ball. Its human-like variation (where a drag starts, how many
// frames it takes) comes from its own seed, so a run repeats for a seed. When a run is over it
// lets a revive offer lapse and presses replay on the result screen, so that it plays on.
class Autoplay : public engine::Component {
    VOXA_COMPONENT(Autoplay, engine::Component)

public:
    // The tallest object on a ground stands this high over the ring top, and rings are this
    // thick; turning is clear while the ball is above the one and below the other by a margin.
    static constexpr float kObjectTop = 7.0f;
    static constexpr float kRingThickness = 4.0f;
    static constexpr float kClearance = 1.5f;
    static constexpr int kLookaheadFrames = 12;
    // A floor reached with this many clear frames above it leaves time to turn on the way.
    static constexpr float kFramesToSteer = 4.0f;

    std::uint32_t seed = 0;

    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

    int DragsStarted() const { return drag_ ? drag_->DragsStarted() : 0; }

private:
    // How many of the coming frames the tower may turn, from the ball's height and speed.
    int ClearFrames(float ballHeight, float ballSpeedY, float low, float high) const;
    // The floors from `below` down, each marked with whether the ball reaches it slowly enough
    // to turn on the way; written into `fall`, kept between frames so that no frame allocates.
    const std::vector<voxa::autoplay::AutoplayPlanner::FallFloor>& Fall(
        const std::vector<voxa::autoplay::FloorView>& floors, std::size_t below, float ballHeight,
        float ballSpeedY, float ballRadius,
        std::vector<voxa::autoplay::AutoplayPlanner::FallFloor>& fall) const;
    static bool RunIsOver();
    float FrameSeconds() const;
    float Gravity() const;  // vertical, negative downwards

    voxa::autoplay::AutoplayPlanner::Options planner_;
    std::unique_ptr<voxa::autoplay::DragController> drag_;
    ReplayPresser replay_;
    std::vector<voxa::autoplay::FloorView> floors_;                 // the tower, read each frame
    std::vector<voxa::autoplay::AutoplayPlanner::FallFloor> fall_;  // the floors below the ball
    // A cut scene is watched, not played: a drag would skip it.
    bool IsCutScenePlaying();

    engine::Ref<VOXA_GameController> controller_;  // found once the game scene has one
    std::optional<float> stuckFloor_;  // height of the floor last logged as having no safe angle
};
