/*
 * Checks how a MeshShape travels through JSON and how its kinds travel through their names.
 * Members left out of the JSON keep their defaults, while an unknown kind or a value that is no
 * object throws.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/mesh/MeshShape.h"

namespace engine {
namespace {

TEST(MeshShape, ReadsOnlyTheMembersGivenAndKeepsTheRest) {
    MeshShape shape = nlohmann::json::parse(R"({"kind": "RingArc", "arcDegrees": 90,
                                                 "size": [2, 3, 4]})")
                          .get<MeshShape>();
    EXPECT_EQ(shape.kind, MeshKind::RingArc);
    EXPECT_FLOAT_EQ(shape.arcDegrees, 90.0f);
    EXPECT_EQ(shape.size, glm::vec3(2, 3, 4));
    // Compared with a freshly made shape rather than a number, so the test still holds when the
    // default changes.
    EXPECT_FLOAT_EQ(shape.thickness, MeshShape{}.thickness);
}

TEST(MeshShape, SurvivesAWriteAndReadBack) {
    MeshShape shape;
    shape.kind = MeshKind::Cone;
    shape.radius = 1.5f;
    shape.height = 4.0f;
    shape.segments = 12;
    EXPECT_EQ(nlohmann::json(shape).get<MeshShape>(), shape);
}

TEST(MeshShape, RefusesAnUnknownKindOrANonObject) {
    EXPECT_THROW(nlohmann::json::parse(R"({"kind": "Torus"})").get<MeshShape>(),
                 nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json(3).get<MeshShape>(), nlohmann::json::exception);
}

TEST(MeshShape, EveryKindNameReadsBack) {
    for (MeshKind k : {MeshKind::RingArc, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Box,
                       MeshKind::Cone, MeshKind::Quad})
        EXPECT_EQ(MeshKindFromName(MeshKindName(k)), k);
    // An unknown name gives a false result here; it is the JSON read that throws.
    EXPECT_FALSE(MeshKindFromName("ring"));
}

}  // namespace
}  // namespace engine
