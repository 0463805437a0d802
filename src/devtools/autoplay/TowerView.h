#pragma once

#include <optional>
#include <vector>

#include "devtools/autoplay/FloorView.h"

namespace engine {
class Transform;
}

namespace voxa::autoplay {

// Reads the standing floors of the tower under the "Platform" holder as the bot needs them:
// each ground's arc from its template name, and the deadly arcs of what stands on its slots.
class TowerView {
public:
    // A thorn sweeps its whole ground and stops just past the ground's ends.
    static constexpr double kSweepOvershootDegrees = 2.0;

    // The active floors under `platform`, top to bottom.
    static std::vector<FloorView> Read(const engine::Transform& platform);
    // The same into `floors`, whose lists are kept and refilled: a bot that reads the tower
    // every frame allocates only when the tower grows.
    static void Read(const engine::Transform& platform, std::vector<FloorView>& floors);
    // Room for a tower of `count` floors read into `floors`, taken now rather than in the
    // frame after the tower has grown that tall.
    static void Reserve(std::size_t count, std::vector<FloorView>& floors);

    // The angle of `t`'s forward direction about the vertical axis, measured in `frame`'s axes
    // from +Z towards +X (the level builder's angles); `frame` null: in the world's.
    static double YawDegrees(const engine::Transform& t, const engine::Transform* frame);
};

// The floor the ball meets next: the highest floor below the ball's centre by more than half its
// radius (a ball resting on a floor is above it), and the lowest floor above that one.
struct BallNeighbours {
    const FloorView* below = nullptr;
    const FloorView* above = nullptr;
    std::size_t belowIndex = 0;  // of `below` in the floors
};
BallNeighbours FindNeighbours(const std::vector<FloorView>& floors, float ballHeight,
                              float ballRadius);

}  // namespace voxa::autoplay
