/*
 * Checks BuildMesh against the geometry that each MeshShape stands for. Small factories fill in
 * the shapes, and Inside decides by formula whether a point lies in the solid, so the direction of
 * faces can be tested without knowing how the mesh was cut into triangles. The SolidMesh tests run
 * over a table of solids, RingArcCoverage checks the angles and vertex counts of ring arcs, and
 * the MeshBounds tests cover extents, the cone's apex, the quad and degenerate parameters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vector_relational.hpp>
#include <string>
#include <vector>

#include "engine/mesh/MeshBuilder.h"

namespace engine {
namespace {

MeshShape Ring(float arc, float inner = 4, float outer = 14, float thickness = 2,
               int segments = 0) {
    MeshShape s;
    s.kind = MeshKind::RingArc;
    s.arcDegrees = arc;
    s.innerRadius = inner;
    s.outerRadius = outer;
    s.thickness = thickness;
    s.segments = segments;
    return s;
}

MeshShape Round(MeshKind kind, float radius, float height = 1) {
    MeshShape s;
    s.kind = kind;
    s.radius = radius;
    s.height = height;
    return s;
}

MeshShape Sized(MeshKind kind, glm::vec3 size) {
    MeshShape s;
    s.kind = kind;
    s.size = size;
    return s;
}

// The angle around Y in degrees, from +Z towards +X, in [0, 360).
float AngleOf(glm::vec3 p) {
    // Passing x before z puts 0 at +Z and 90 at +X; -X comes out as -90 and is shifted to 270.
    float a = glm::degrees(std::atan2(p.x, p.z));
    return a < 0 ? a + 360.0f : a;
}

// Whether p lies inside the solid the shape describes (the exact, untessellated one).
bool Inside(const MeshShape& s, glm::vec3 p) {
    const float radial = std::hypot(p.x, p.z);
    switch (s.kind) {
        case MeshKind::RingArc: {
            float a = AngleOf(p);
            if (a > 359.9f && s.arcDegrees < 359.0f) a -= 360.0f;  // just before the start
            return radial > s.innerRadius && radial < s.outerRadius && p.y < 0 &&
                   p.y > -s.thickness && a > 0 && a < s.arcDegrees;
        }
        case MeshKind::Cylinder:
            return radial < s.radius && p.y > 0 && p.y < 1;
        case MeshKind::Sphere:
            return glm::length(p) < s.radius;
        case MeshKind::Box:
            return glm::all(glm::lessThan(glm::abs(p), s.size * 0.5f));
        case MeshKind::Cone:
            // The allowed radius shrinks linearly to 0 at the apex: with radius 0.6 and height
            // 1.5, at y = 0.75 it is 0.6 * (1 - 0.5) = 0.3.
            return p.y > 0 && p.y < s.height && radial < s.radius * (1 - p.y / s.height);
        case MeshKind::Quad:
            return false;
    }
    return false;
}

struct Case {
    std::string name;
    MeshShape shape;
};

// The quad is left out because it has no volume: Inside is false for it everywhere, so the inward
// step in EveryFaceLooksOutwards would fail.
std::vector<Case> SolidCases() {
    return {
        {"RingArc30", Ring(30)},
        {"RingArc90Fine", Ring(90, 4, 14, 2, 256)},
        {"RingArc359", Ring(359)},
        {"RingFull", Ring(360)},
        {"RingWithoutHole", Ring(60, 0, 5, 1)},
        {"Cylinder", Round(MeshKind::Cylinder, 1.5f)},
        {"Sphere", Round(MeshKind::Sphere, 0.5f)},
        {"Box", Sized(MeshKind::Box, {1, 2, 3})},
        {"Cone", Round(MeshKind::Cone, 0.6f, 1.5f)},
    };
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class SolidMesh : public testing::TestWithParam<Case> {};

TEST_P(SolidMesh, IndicesNormalsAndUvsAreWellFormed) {
    const MeshData m = BuildMesh(GetParam().shape);
    ASSERT_GT(m.TriangleCount(), 0u);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_EQ(m.normals.size(), m.VertexCount());
    ASSERT_EQ(m.uvs.size(), m.VertexCount());
    for (std::uint32_t i : m.indices)
        ASSERT_LT(i, m.VertexCount());
    for (glm::vec3 n : m.normals)
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    for (glm::vec2 uv : m.uvs) {
        EXPECT_GE(uv.x, -1e-5f);
        EXPECT_LE(uv.x, 1 + 1e-5f);
        EXPECT_GE(uv.y, -1e-5f);
        EXPECT_LE(uv.y, 1 + 1e-5f);
    }
}

// Each face looks out of the solid: a step along its normal leaves the shape, a step against it
// enters. The winding agrees with the normals, so back-face culling keeps the outside.
TEST_P(SolidMesh, EveryFaceLooksOutwards) {
    const MeshShape& shape = GetParam().shape;
    const MeshData m = BuildMesh(shape);
    // Has to be longer than the gap between a flat facet and the true curve, but shorter than the
    // solid is thick. With 5-degree segments at radius 14 that gap is at most 14 * (1 - cos 2.5
    // degrees), about 0.013, while the thinnest ring is 1 thick.
    constexpr float kStep = 0.04f;
    for (std::size_t t = 0; t < m.TriangleCount(); ++t) {
        const glm::vec3 a = m.positions[m.indices[3 * t]];
        const glm::vec3 b = m.positions[m.indices[3 * t + 1]];
        const glm::vec3 c = m.positions[m.indices[3 * t + 2]];
        // A triangle without area gives NaN here, and the comparison below fails on NaN, so such
        // triangles are caught too.
        const glm::vec3 wound = glm::normalize(glm::cross(b - a, c - a));
        const glm::vec3 normalSum = m.normals[m.indices[3 * t]] + m.normals[m.indices[3 * t + 1]] +
                                    m.normals[m.indices[3 * t + 2]];
        ASSERT_GT(glm::dot(wound, normalSum), 0.0f) << "triangle " << t;
        const glm::vec3 centre = (a + b + c) / 3.0f;
        ASSERT_FALSE(Inside(shape, centre + wound * kStep)) << "triangle " << t;
        ASSERT_TRUE(Inside(shape, centre - wound * kStep)) << "triangle " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SolidMesh, testing::ValuesIn(SolidCases()),
                         [](const auto& info) { return info.param.name; });

// segments counts the steps of a full turn, so the top gets arc * segments / 360 quads: 100
// degrees with 36 segments gives 10. With 0 the builder picks the step itself, and 30 degrees are
// expected to give 6 quads of 5 degrees each.
struct ArcCase {
    float arc;
    int segments;
    int expectedTopQuads;
};

class RingArcCoverage : public testing::TestWithParam<ArcCase> {};

TEST_P(RingArcCoverage, SpansExactlyItsArcFromAngleZero) {
    const ArcCase& c = GetParam();
    const MeshData m = BuildMesh(Ring(c.arc, 4, 14, 2, c.segments));
    float lo = 360, hi = 0;
    int topVertices = 0;
    for (std::size_t i = 0; i < m.VertexCount(); ++i) {
        const glm::vec3 p = m.positions[i];
        float a = AngleOf(p);
        // A start vertex whose x is a tiny negative number reads as almost 360 and would break the
        // upper bound check of a partial arc.
        if (a > 360.0f - 1e-3f) a = 0;  // rounding just below the start
        EXPECT_LE(a, c.arc + 1e-3f) << "vertex " << i;
        lo = std::min(lo, a);
        hi = std::max(hi, a);
        const float radial = std::hypot(p.x, p.z);
        EXPECT_GE(radial, 4 - 1e-4f);
        EXPECT_LE(radial, 14 + 1e-4f);
        EXPECT_GE(p.y, -2 - 1e-5f);
        EXPECT_LE(p.y, 1e-5f);
        // The normal tells vertices of the top face from those of the walls, which also reach y =
        // 0 at their upper edge.
        if (p.y == 0 && m.normals[i].y > 0.5f) ++topVertices;
    }
    EXPECT_NEAR(lo, 0, 1e-3f);
    // A full ring closes at angle 0 again, so its largest measured angle need not reach 360.
    if (c.arc < 360) {
        EXPECT_NEAR(hi, c.arc, 1e-3f);
    }
    // A strip of n quads has n + 1 pairs of inner and outer vertices, so 6 quads need 14. The full
    // ring with 24 quads has 50, because the pair at the seam exists twice.
    EXPECT_EQ(topVertices, 2 * (c.expectedTopQuads + 1));
}

INSTANTIATE_TEST_SUITE_P(Arcs, RingArcCoverage,
                         testing::Values(ArcCase{30, 12, 1}, ArcCase{30, 0, 6}, ArcCase{45, 8, 1},
                                         ArcCase{100, 36, 10}, ArcCase{180, 64, 32},
                                         ArcCase{360, 24, 24}));

TEST(MeshBounds, EachKindFillsTheExtentsOfItsConvention) {
    struct Expect {
        MeshShape shape;
        glm::vec3 lo, hi;
    };
    // Rings hang below y = 0, cylinders and cones stand on it, and the other kinds are centred on
    // the origin. The quad ignores size.z, so its 9 must not show in the extents.
    const std::vector<Expect> cases = {
        {Ring(360, 4, 14, 2), {-14, -2, -14}, {14, 0, 14}},
        {Round(MeshKind::Cylinder, 1.5f), {-1.5f, 0, -1.5f}, {1.5f, 1, 1.5f}},
        {Round(MeshKind::Sphere, 0.5f), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {Sized(MeshKind::Box, {1, 2, 3}), {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}},
        {Round(MeshKind::Cone, 0.6f, 1.5f), {-0.6f, 0, -0.6f}, {0.6f, 1.5f, 0.6f}},
        {Sized(MeshKind::Quad, {2, 3, 9}), {-1, -1.5f, 0}, {1, 1.5f, 0}},
    };
    for (const Expect& e : cases) {
        const MeshData m = BuildMesh(e.shape);
        // The starting values lie far outside the shapes, so a mesh without vertices fails the
        // checks below.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (glm::vec3 p : m.positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], e.lo[axis], 1e-3f)
                << MeshKindName(e.shape.kind) << " axis " << axis;
            EXPECT_NEAR(hi[axis], e.hi[axis], 1e-3f)
                << MeshKindName(e.shape.kind) << " axis " << axis;
        }
    }
}

TEST(MeshBounds, TheConeEndsInItsApexAndTheQuadFacesMinusZ) {
    const MeshData cone = BuildMesh(Round(MeshKind::Cone, 0.6f, 1.5f));
    const auto apex = std::count_if(cone.positions.begin(), cone.positions.end(), [](glm::vec3 p) {
        return glm::length(p - glm::vec3(0, 1.5f, 0)) < 1e-5f;
    });
    EXPECT_GT(apex, 0);
    const MeshData quad = BuildMesh(Sized(MeshKind::Quad, {2, 3, 1}));
    ASSERT_EQ(quad.TriangleCount(), 2u);
    for (glm::vec3 n : quad.normals)
        EXPECT_EQ(n, glm::vec3(0, 0, -1));
    // The texture reads left to right along +X and bottom to top along +Y.
    for (std::size_t i = 0; i < quad.VertexCount(); ++i) {
        EXPECT_NEAR(quad.uvs[i].x, quad.positions[i].x / 2 + 0.5f, 1e-5f);
        EXPECT_NEAR(quad.uvs[i].y, quad.positions[i].y / 3 + 0.5f, 1e-5f);
    }
}

TEST(MeshBounds, DegenerateParametersGiveAWellFormedMeshOrNone) {
    EXPECT_EQ(BuildMesh(Ring(0)).TriangleCount(), 0u);
    EXPECT_EQ(BuildMesh(Ring(-20)).TriangleCount(), 0u);
    // An empty mesh passes as well, since the loops then have nothing to check; what counts is
    // that no index is out of range and no position is broken.
    for (const MeshShape& s :
         {Ring(30, 9, 3), Ring(30, 4, 14, -1), Ring(720), Round(MeshKind::Sphere, -1),
          Sized(MeshKind::Box, {-1, 2, 2}), Round(MeshKind::Cone, 1, -2)}) {
        const MeshData m = BuildMesh(s);
        for (std::uint32_t i : m.indices)
            ASSERT_LT(i, m.VertexCount());
        // One sum covers all three coordinates, since an infinity or NaN in one of them makes it
        // non-finite.
        for (glm::vec3 p : m.positions)
            ASSERT_TRUE(std::isfinite(p.x + p.y + p.z));
    }
    // An arc beyond a full turn is the full ring.
    EXPECT_EQ(BuildMesh(Ring(720)).TriangleCount(), BuildMesh(Ring(360)).TriangleCount());
}

}  // namespace
}  // namespace engine
