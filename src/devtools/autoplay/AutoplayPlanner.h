#pragma once

#include <optional>
#include <vector>

#include "devtools/autoplay/FloorView.h"

namespace voxa::autoplay {

// Where the ball meets a floor: through a gap, or bouncing on a ground with nothing deadly.
enum class Aim { Gap, Ground };

struct Plan {
    double towerDegrees;  // the tower's angle to turn to, the shortest way from the current one
    Aim aim;
};

// Chooses the tower angle for the floor the ball meets next. A ball of angular half-width h
// (seen from the tower's axis) falling at the tower's angle a sweeps the arc [a - h, a + h].
class AutoplayPlanner {
public:
    struct Options {
        double ballHalfDegrees = 8.54;  // asin(ball radius / its distance from the axis)
        // Clearance kept on both sides of the ball; the wider one is preferred where it fits.
        double marginDegrees = 2.0;
        double wideMarginDegrees = 6.0;
        double stepDegrees = 0.5;  // the angles tried
        // How far from a goal's centre the ball may meet it and still touch it.
        double goalDegrees = 4.0;
    };

    // One floor on the ball's way down, and whether the ball will reach it slowly enough for a
    // turn on the way (otherwise the angle chosen now must suit it too).
    struct FallFloor {
        const FloorView* floor;
        bool steerable;
    };

    // `fall`: the floor the ball meets next, then the ones under it. `towerDegrees`: the
    // tower's angle now; `ballWorldDegrees`: the ball's angle about the axis in the world (it
    // falls straight down, so it meets the tower at ball − tower). Prefers a gap from which the
    // straight fall stays safe down to a safe ground or to a floor that leaves time to turn,
    // then a safe ground, then any other gap; the wide margin first, and the smallest turn
    // within a kind. When the floor after the next one could not be steered for, a safe ground
    // comes first (the ball lands and slows down); when the next floor itself leaves no time to
    // turn, a safe angle is kept. A goal on the next floor (the story's girl) comes before all
    // of that, where the ball can meet it with nothing deadly near. Absent when every angle of
    // the next floor touches something deadly.
    static std::optional<Plan> Choose(const std::vector<FallFloor>& fall, double towerDegrees,
                                      double ballWorldDegrees, const Options& options);
    // The same for a single floor.
    static std::optional<Plan> Choose(const FloorView& floor, double towerDegrees,
                                      double ballWorldDegrees, const Options& options);

    // What the ball meets at the tower's own angle `floorDegrees` with `margin` either side;
    // absent when that is deadly.
    static std::optional<Aim> Classify(const FloorView& floor, double floorDegrees, double margin,
                                       const Options& options);

    // The smallest turn that has the ball meet one of the floor's goals safely; absent when
    // the floor has none or none can be met.
    static std::optional<Plan> ChooseGoal(const FloorView& floor, double towerDegrees,
                                          double ballWorldDegrees, const Options& options);

    // `degrees` brought into (−180, 180].
    static double ShortestTurn(double degrees);
};

}  // namespace voxa::autoplay
