#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "data/GroundType.h"

namespace voxa {

// A ground at rotation r covers the arc [r, r + its degrees), measured in the direction of
// positive rotation about the tower's axis; ground templates are modelled that way.
struct GroundArc {
    double startDegrees;
    double degrees;
};

// What the level content may assume about a floor's shape.
class FloorGeometry {
public:
    // Arcs closer than this count as touching, not overlapping.
    static constexpr double kToleranceDegrees = 1e-3;

    // Object slots of a ground template: one per 30-degree cell of its arc; the finish platform
    // has none.
    static int SlotCount(GroundType type);

    // Whether two arcs share more than the tolerance, wherever they lie on the circle.
    static bool Overlap(const GroundArc& a, const GroundArc& b);

    // Index pairs of grounds whose arcs overlap.
    static std::vector<std::pair<std::size_t, std::size_t>> Overlaps(
        const std::vector<GroundArc>& arcs);

    // The widest stretch of the circle that no ground covers (360 for no grounds).
    static double LargestGap(const std::vector<GroundArc>& arcs);
};

}  // namespace voxa
