#include "devtools/autoplay/AutoplayPlanner.h"

#include <cmath>

namespace voxa::autoplay {

namespace {

bool Touches(const std::vector<GroundArc>& arcs, const GroundArc& sweep) {
    for (const GroundArc& arc : arcs)
        if (FloorGeometry::Overlap(arc, sweep)) return true;
    return false;
}

}  // namespace

double AutoplayPlanner::ShortestTurn(double degrees) {
    double turn = std::fmod(degrees, 360.0);
    if (turn > 180.0) turn -= 360.0;
    if (turn <= -180.0) turn += 360.0;
    return turn;
}

std::optional<Aim> AutoplayPlanner::Classify(const FloorView& floor, double floorDegrees,
                                             double margin, const Options& options) {
    const double half = options.ballHalfDegrees + margin;
    const GroundArc sweep{floorDegrees - half, 2.0 * half};
    if (Touches(floor.deadly, sweep)) return std::nullopt;
    return Touches(floor.solid, sweep) ? Aim::Ground : Aim::Gap;
}

namespace {

// Whether a ball dropping at `meets` through the first floor's gap, with no turn, comes to rest
// safely: on a safe ground, or above a floor that leaves time to turn.
bool SafeFall(const std::vector<AutoplayPlanner::FallFloor>& fall, double meets, double margin,
              const AutoplayPlanner::Options& options) {
    for (std::size_t i = 1; i < fall.size(); ++i) {
        if (fall[i].steerable) return true;
        const auto aim = AutoplayPlanner::Classify(*fall[i].floor, meets, margin, options);
        if (!aim) return false;
        if (*aim == Aim::Ground) return true;
    }
    return true;
}

}  // namespace

std::optional<Plan> AutoplayPlanner::Choose(const FloorView& floor, double towerDegrees,
                                            double ballWorldDegrees, const Options& options) {
    return Choose(std::vector<FallFloor>{{&floor, true}}, towerDegrees, ballWorldDegrees, options);
}

std::optional<Plan> AutoplayPlanner::Choose(const std::vector<FallFloor>& fall, double towerDegrees,
                                            double ballWorldDegrees, const Options& options) {
    if (fall.empty()) return std::nullopt;
    struct Preference {
        Aim aim;
        double margin;
        bool safeFall;
    };
    const double wide = options.wideMarginDegrees;
    const double narrow = options.marginDegrees;
    const FloorView& floor = *fall.front().floor;
    // Too late to turn: a safe angle is kept as it is.
    if (!fall.front().steerable) {
        if (const auto aim = Classify(floor, ballWorldDegrees - towerDegrees, narrow, options))
            return Plan{towerDegrees, *aim};
    }
    if (const auto goal = ChooseGoal(floor, towerDegrees, ballWorldDegrees, options)) return goal;
    // A ball that would reach the floor after this one too fast to turn lands here first.
    const bool landFirst = fall.size() > 1 && !fall[1].steerable;
    const Preference unhurried[] = {{Aim::Gap, wide, true},     {Aim::Gap, narrow, true},
                                    {Aim::Ground, wide, false}, {Aim::Ground, narrow, false},
                                    {Aim::Gap, wide, false},    {Aim::Gap, narrow, false}};
    const Preference hurried[] = {{Aim::Ground, wide, false}, {Aim::Ground, narrow, false},
                                  {Aim::Gap, wide, true},     {Aim::Gap, narrow, true},
                                  {Aim::Gap, wide, false},    {Aim::Gap, narrow, false}};
    const auto& order = landFirst ? hurried : unhurried;
    const int samples = static_cast<int>(std::ceil(360.0 / options.stepDegrees));
    for (const Preference& preference : order) {
        // Turns of growing size, both ways: the first angle that fits is the smallest turn.
        for (int i = 0; i <= samples / 2; ++i) {
            for (double sign : {1.0, -1.0}) {
                const double turn = sign * i * options.stepDegrees;
                const double meets = ballWorldDegrees - (towerDegrees + turn);
                if (Classify(floor, meets, preference.margin, options) == preference.aim &&
                    (!preference.safeFall || SafeFall(fall, meets, preference.margin, options)))
                    return Plan{towerDegrees + turn, preference.aim};
                if (i == 0) break;
            }
        }
    }
    return std::nullopt;
}

std::optional<Plan> AutoplayPlanner::ChooseGoal(const FloorView& floor, double towerDegrees,
                                                double ballWorldDegrees, const Options& options) {
    std::optional<Plan> best;
    for (const double goal : floor.goals) {
        // The turn that has the ball meet the goal's centre, else the nearest safe one beside it.
        const double centre = ShortestTurn(ballWorldDegrees - goal - towerDegrees);
        std::optional<double> turn;
        for (double off = 0.0; !turn && off <= options.goalDegrees; off += options.stepDegrees) {
            for (const double sign : {1.0, -1.0}) {
                const double meets = ballWorldDegrees - (towerDegrees + centre + sign * off);
                if (Classify(floor, meets, options.marginDegrees, options)) {
                    turn = centre + sign * off;
                    break;
                }
            }
        }
        if (turn && (!best || std::abs(*turn) < std::abs(best->towerDegrees - towerDegrees)))
            best = Plan{towerDegrees + *turn, Aim::Ground};
    }
    return best;
}

}  // namespace voxa::autoplay
