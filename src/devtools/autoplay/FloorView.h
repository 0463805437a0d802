#pragma once

#include <vector>

#include "tools/table_check/FloorGeometry.h"

namespace voxa::autoplay {

// One standing floor as the bot sees it, in the tower's own angles (the level builder's angles,
// turning with the "Platform" holder).
struct FloorView {
    float height = 0.0f;            // world height of the ring tops
    std::vector<GroundArc> solid;   // arcs the ball bounces on (grounds and finish)
    std::vector<GroundArc> deadly;  // arcs the ball must never touch
    std::vector<double> goals;      // angles of what the ball should land on (the story's girl)
};

}  // namespace voxa::autoplay
