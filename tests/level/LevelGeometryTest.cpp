#include <gtest/gtest.h>

#include "data/Level.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/level/LevelWorld.h"
#include "tools/table_check/FloorGeometry.h"

using engine::SceneObject;
using engine::Transform;

namespace {

// The table checker's reading of one floor: the arc of every ground, in table order.
std::vector<voxa::GroundArc> CheckerArcs(const Level& row, int floor) {
    const auto types = VOXA_TerrainManager::GetStringArray(
        VOXA_TerrainManager::GetStringArray(row.GroundType, '|')[floor], ';');
    const auto rotations = VOXA_TerrainManager::GetStringArray(
        VOXA_TerrainManager::GetStringArray(row.GroundRotation, '|')[floor], ';');
    std::vector<voxa::GroundArc> arcs;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const auto type = EnumFromInt<GroundType>(std::stoi(types[i]));
        arcs.push_back({std::stod(rotations[i]), static_cast<double>(*GroundArcDegrees(*type))});
    }
    return arcs;
}

// The ground under the ball in the checker's model, found as the arc that a sliver of the circle
// around the ball's angle overlaps.
std::optional<std::size_t> CheckerGroundAt(const std::vector<voxa::GroundArc>& arcs,
                                           double towerDegrees) {
    std::vector<voxa::GroundArc> probe = arcs;
    probe.push_back({towerDegrees - 0.01, 0.02});
    for (const auto& [a, b] : voxa::FloorGeometry::Overlaps(probe))
        if (b == arcs.size()) return a;
    return std::nullopt;
}

}  // namespace

class LevelGeometryTest : public voxa::test::LevelWorld {};

// The ball falls straight down at the world's angle 0 (+Z) and the finger turns the tower: with
// the tower turned by t the ball meets the tower's angle -t. Rays down the ball's path through
// the built floors must meet exactly the grounds that the checker's arcs put there.
TEST_F(LevelGeometryTest, RaysDownTheBallsPathMeetTheGroundsTheCheckerExpects) {
    auto* physics = engine::PhysicsWorld::Of(&world.Engine());
    ASSERT_NE(physics, nullptr);
    int hits = 0, misses = 0;
    for (const char* levelID : {"1", "2", "7", "30", "81"}) {
        SCOPED_TRACE(std::string("level ") + levelID);
        Terrain().DestroyLevelObjects();
        ASSERT_TRUE(Terrain().CreateLevel(levelID));
        const DataLookup<Level> row = Data().Tables().Get<Level>(levelID);
        SceneObject* platform = SceneObject::Find("Platform");
        for (double turn = 2.5; turn < 360.0; turn += 5.0) {
            platform->GetTransform().SetLocalEulerAngles({0.0f, static_cast<float>(turn), 0.0f});
            // Queries see the colliders where the last physics step left them; two frames always
            // hold at least one step.
            world.Step(2);
            for (int u = 0; u + 1 < row->FloorAmount; ++u) {
                const Transform& floor = *platform->GetTransform().GetChild(u);
                const float y = floor.Position().y;
                const auto hit =
                    physics->Raycast({0.0f, y + 5.0f, kBallDistance}, {0.0f, -1.0f, 0.0f}, 7.0f);
                const auto expected = CheckerGroundAt(CheckerArcs(*row, u), -turn);
                ASSERT_EQ(hit.has_value(), expected.has_value())
                    << (hit ? hit->collider->GetTransform().Parent()->Owner().Name() : "nothing")
                    << "floor " << u + 1 << " turned by " << turn;
                if (!hit) {
                    ++misses;
                    continue;
                }
                ++hits;
                const Transform* ground = hit->collider->GetTransform().Parent();
                EXPECT_EQ(ground, floor.GetChild(static_cast<int>(*expected)))
                    << "floor " << u + 1 << " turned by " << turn;
                EXPECT_NEAR(hit->point.y, y, 0.05f) << "the ball lands on the ring's top";
            }
        }
    }
    EXPECT_GT(hits, 0);
    EXPECT_GT(misses, 0);
}
