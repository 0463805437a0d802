/*
 * Measures how ground arcs share the circle of a floor. Arcs may start at any angle and run past
 * 360 degrees, so each calculation first brings the start into one turn and then treats the
 * wrapped part separately. LevelGenerator takes its slot counts from here, and TableChecker its
 * overlap and gap tests.
 */
#include "tools/table_check/FloorGeometry.h"

#include <algorithm>
#include <cmath>

namespace voxa {

namespace {

// fmod keeps the sign of its input, so -30 stays -30 and needs a full turn added to become 330.
double Normalize(double degrees) {
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0.0 ? wrapped + 360.0 : wrapped;
}

double Shared(double aStart, double aEnd, double bStart, double bEnd) {
    return std::max(0.0, std::min(aEnd, bEnd) - std::max(aStart, bStart));
}

}  // namespace

bool FloorGeometry::Overlap(const GroundArc& a, const GroundArc& b) {
    // Measured from a's start, b covers [offset, offset + b) and a covers [0, a) and, one turn
    // on, [360, 360 + a).
    const double offset = Normalize(b.startDegrees - a.startDegrees);
    const double end = offset + b.degrees;
    const double shared =
        Shared(offset, end, 0.0, a.degrees) + Shared(offset, end, 360.0, 360.0 + a.degrees);
    return shared > FloorGeometry::kToleranceDegrees;
}

int FloorGeometry::SlotCount(GroundType type) {
    const auto degrees = GroundArcDegrees(type);
    return degrees ? *degrees / 30 : 0;
}

std::vector<std::pair<std::size_t, std::size_t>> FloorGeometry::Overlaps(
    const std::vector<GroundArc>& arcs) {
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < arcs.size(); ++i)
        for (std::size_t j = i + 1; j < arcs.size(); ++j)
            if (Overlap(arcs[i], arcs[j])) pairs.emplace_back(i, j);
    return pairs;
}

double FloorGeometry::LargestGap(const std::vector<GroundArc>& arcs) {
    // Unroll every arc into [0, 360), then merge and measure the free stretches; the stretch
    // after the last cover joins the one before the first.
    std::vector<std::pair<double, double>> spans;
    for (const GroundArc& arc : arcs) {
        if (arc.degrees >= 360.0) return 0.0;
        if (arc.degrees <= 0.0) continue;
        const double start = Normalize(arc.startDegrees);
        const double end = start + arc.degrees;
        if (end <= 360.0) {
            spans.emplace_back(start, end);
        } else {
            spans.emplace_back(start, 360.0);
            spans.emplace_back(0.0, end - 360.0);
        }
    }
    if (spans.empty()) return 360.0;
    // The sweep below works only on spans ordered by their start.
    std::sort(spans.begin(), spans.end());

    double largest = 0.0;
    // The furthest end so far, not the last one, as a long span can hold later shorter ones.
    double reach = spans.front().second;
    for (std::size_t i = 1; i < spans.size(); ++i) {
        largest = std::max(largest, spans[i].first - reach);
        reach = std::max(reach, spans[i].second);
    }
    // Spans 30-120 and 150-330 leave 30 between them and 30 + 360 - 330 = 60 across zero, so the
    // result is 60.
    return std::max(largest, spans.front().first + 360.0 - reach);
}

}  // namespace voxa
