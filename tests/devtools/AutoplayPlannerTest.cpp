#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "devtools/autoplay/AutoplayPlanner.h"

using voxa::GroundArc;
using voxa::autoplay::Aim;
using voxa::autoplay::AutoplayPlanner;
using voxa::autoplay::FloorView;

namespace {

struct PlannerCase {
    std::string name;
    std::vector<GroundArc> solid;
    std::vector<GroundArc> deadly;
    double tower;            // the tower's angle before the plan
    std::optional<Aim> aim;  // absent: no safe angle at all
    double turn;             // the smallest turn that reaches it
};

// The ball's sweep at its default size: 8.54 degrees either side, 6 more of wide margin.
const std::vector<PlannerCase> kCases = {
    {"GapUnderTheBallNeedsNoTurn", {{30, 300}}, {}, 0.0, Aim::Gap, 0.0},
    // The gap [150, 210) is met at ball − tower: a turn of 164.5 either way puts the ball's
    // sweep inside it with the wide margin.
    {"GapAcrossTheTowerIsTheSmallestTurnToIt", {{-150, 300}}, {}, 0.0, Aim::Gap, 164.5},
    {"TowerAlreadyTurnedIsTakenIntoAccount", {{-150, 300}}, {}, 180.0, Aim::Gap, 0.0},
    {"OnlyASafeGroundStaysPut", {{0, 360}}, {}, 0.0, Aim::Ground, 0.0},
    // A deadly cell [-15, 15) under the ball on a whole ring: the nearest clear landing is
    // 15 + 14.54 away.
    {"DeadlyCellUnderTheBallTurnsAway", {{0, 360}}, {{-15, 30}}, 0.0, Aim::Ground, 29.5},
    // A 30-degree gap between two deadly cells: the ball falls through its middle.
    {"GapBetweenDeadlyCellsIsTaken",
     {{15, 90}, {255, 90}},
     {{15, 30}, {315, 30}},
     0.0,
     Aim::Gap,
     0.0},
    // A gap narrower than the ball is a ring edge to land on, not a way down.
    {"GapNarrowerThanTheBallIsAGround", {{7.5, 345}}, {}, 0.0, Aim::Ground, 0.0},
    // A thorn's whole sweep [-62, 62) is deadly: the way down is the gap [60, 120), with the
    // wide margin kept from the sweep's end.
    {"ThornSweepIsAvoidedOnTheWayToTheGap",
     {{-60, 120}, {120, 180}},
     {{-62, 124}},
     0.0,
     Aim::Gap,
     76.54},
    {"NothingSafe", {{0, 360}}, {{0, 360}}, 0.0, std::nullopt, 0.0},
};

void PrintTo(const PlannerCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoplayPlannerTest : public ::testing::TestWithParam<PlannerCase> {};

}  // namespace

TEST_P(AutoplayPlannerTest, ChoosesTheNearestSafeAngleOfThePreferredKind) {
    const PlannerCase& c = GetParam();
    const FloorView floor{0.0f, c.solid, c.deadly, {}};
    const AutoplayPlanner::Options options;
    const auto plan = AutoplayPlanner::Choose(floor, c.tower, 0.0, options);
    ASSERT_EQ(plan.has_value(), c.aim.has_value());
    if (!plan) return;
    EXPECT_EQ(plan->aim, *c.aim);
    const double turn = plan->towerDegrees - c.tower;
    EXPECT_NEAR(std::abs(turn), c.turn, options.stepDegrees);
    // Whatever the turn, the ball then meets what the plan says, with nothing deadly near.
    EXPECT_EQ(AutoplayPlanner::Classify(floor, -plan->towerDegrees, options.marginDegrees, options),
              plan->aim);
}

INSTANTIATE_TEST_SUITE_P(Floors, AutoplayPlannerTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(AutoplayPlannerGeometry, TheBallsSweepTouchesWhatItsWidthReaches) {
    const AutoplayPlanner::Options options;
    // A ground [20, 60): the ball's edge reaches it from 11.46 degrees on, no margin.
    const FloorView floor{0.0f, {{20, 40}}, {}, {}};
    EXPECT_EQ(AutoplayPlanner::Classify(floor, 11.0, 0.0, options), Aim::Gap);
    EXPECT_EQ(AutoplayPlanner::Classify(floor, 12.0, 0.0, options), Aim::Ground);
    // Across the 0/360 seam as well.
    const FloorView seam{0.0f, {{350, 20}}, {{350, 20}}, {}};
    EXPECT_FALSE(AutoplayPlanner::Classify(seam, 5.0, 0.0, options).has_value());
    EXPECT_EQ(AutoplayPlanner::Classify(seam, 180.0, 0.0, options), Aim::Gap);
    EXPECT_DOUBLE_EQ(AutoplayPlanner::ShortestTurn(190.0), -170.0);
    EXPECT_DOUBLE_EQ(AutoplayPlanner::ShortestTurn(-540.0), 180.0);
}

// The story's girl on the next floor comes before any gap: the ball is turned to land on her, as
// near her centre as nothing deadly allows, and not where she stands in a deadly cell.
TEST(AutoplayPlannerGoal, TheBallIsTurnedToLandOnTheGoalUnlessItIsDeadly) {
    const AutoplayPlanner::Options options;
    struct GoalCase {
        const char* name;
        std::vector<GroundArc> solid;
        std::vector<GroundArc> deadly;
        double goal;
        std::optional<double> meets;  // where the ball meets the floor; absent: not the goal
    };
    const GoalCase cases[] = {
        {"OnAWholeRing", {{0, 360}}, {}, 90.0, 90.0},
        {"BeforeTheGapUnderTheBall", {{30, 300}}, {}, 90.0, 90.0},
        // The sweep reaches 10.54 degrees each side: from the cell at 100 on it must meet 89.
        {"BesideADeadlyCell", {{0, 360}}, {{100, 30}}, 90.0, 89.0},
        {"InADeadlyCell", {{0, 360}}, {{75, 30}}, 90.0, std::nullopt},
    };
    for (const GoalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FloorView floor{0.0f, c.solid, c.deadly, {c.goal}};
        const auto plan = AutoplayPlanner::Choose(floor, 0.0, 0.0, options);
        ASSERT_TRUE(plan.has_value());
        const double meets = -plan->towerDegrees;
        if (c.meets) {
            EXPECT_EQ(plan->aim, Aim::Ground);
            EXPECT_NEAR(AutoplayPlanner::ShortestTurn(meets - *c.meets), 0.0, 1e-9);
        } else {
            EXPECT_GT(std::abs(AutoplayPlanner::ShortestTurn(meets - c.goal)), options.goalDegrees);
        }
        EXPECT_TRUE(AutoplayPlanner::Classify(floor, meets, options.marginDegrees, options));
    }
}
