// Shapes streamed each frame, checked on the CPU.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/BillboardGeometry.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

constexpr float kEps = 1e-4f;

// Stands ten units back on Z with +X to its right and +Y up, looking along +Z, so a larger z is
// farther away.
ViewBasis CameraAtMinusZ() {
    return {{0, 0, -10}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
}

TEST(ParticleQuads, EachIsASquareOfItsSizeFacingTheCameraAndTurnedByItsRotation) {
    Particle p;
    p.position = {1, 2, 3};
    p.size = 2;
    p.color = {1, 0.5f, 0.25f, 0.5f};
    Particle turned = p;
    turned.rotation = 90;
    StreamedGeometry g;
    // The identity matrix keeps the positions as given and `false` asks for no depth sorting, so
    // vertices 0 to 3 belong to `p` and 4 to 7 to `turned`.
    AppendParticleQuads(std::vector<Particle>{p, turned}, glm::mat4(1.0f), CameraAtMinusZ(), false,
                        g);
    // Each particle takes four corners and two triangles of three indices.
    ASSERT_EQ(g.vertices.size(), 8u);
    ASSERT_EQ(g.indices.size(), 12u);
    // Unturned: corners one unit off the centre along the camera's right and up.
    EXPECT_NEAR(glm::distance(g.vertices[0].position, glm::vec3(0, 1, 3)), 0, kEps);
    // Corners run round the square, so vertex 2 lies opposite vertex 0: the centre (1, 2) plus one
    // unit each way is (2, 3).
    EXPECT_NEAR(glm::distance(g.vertices[2].position, glm::vec3(2, 3, 3)), 0, kEps);
    // Turned a quarter: the first corner moves from bottom-left to bottom-right.
    EXPECT_NEAR(glm::distance(g.vertices[4].position, glm::vec3(2, 1, 3)), 0, kEps);
    for (const ColorVertex& v : g.vertices) {
        EXPECT_NEAR(v.position.z, 3, kEps);
        // The normal points back at the camera, against its viewing direction.
        EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
        EXPECT_EQ(v.color, p.color);
    }
}

TEST(ParticleQuads, LocalParticlesFollowTheEmitterAndBlendedOnesComeFarthestFirst) {
    Particle nearer, farther;
    nearer.position = {0, 0, 1};
    farther.position = {0, 0, 5};
    StreamedGeometry g;
    const glm::mat4 emitterAt = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0));
    AppendParticleQuads(std::vector<Particle>{nearer, farther}, emitterAt, CameraAtMinusZ(), true,
                        g);
    ASSERT_EQ(g.vertices.size(), 8u);
    // The particles are 15 and 11 units from the camera, so the second one given is written first.
    EXPECT_NEAR(g.vertices[0].position.z, 5, kEps);
    EXPECT_NEAR(g.vertices[4].position.z, 1, kEps);
    // The emitter's offset of 10 is applied, and a particle of default size reaches half a unit to
    // the left of its centre.
    EXPECT_NEAR(g.vertices[0].position.x, 10 - 0.5f, kEps);
}

TEST(TrailRibbon, SpansItsWidthAcrossThePathAndFacesTheCamera) {
    std::vector<TrailVertex> trail;
    for (int i = 0; i < 4; ++i) {
        TrailVertex v;
        v.position = {static_cast<float>(i), 0, 0};
        // Widths fall 1, 0.75, 0.5, 0.25 along the path, so a ribbon of constant width would fail
        // below.
        v.width = 1.0f - 0.25f * i;
        v.distance = i / 3.0f;
        trail.push_back(v);
    }
    StreamedGeometry g;
    AppendTrailRibbon(trail, CameraAtMinusZ(), g);
    ASSERT_EQ(g.vertices.size(), 8u);
    // Four points leave three stretches between them, each of two triangles: 3 * 2 * 3 indices.
    ASSERT_EQ(g.indices.size(), 18u);
    for (int i = 0; i < 4; ++i) {
        // Vertices come in pairs, one on each edge of the ribbon at the same trail point.
        const glm::vec3 a = g.vertices[2 * i].position, b = g.vertices[2 * i + 1].position;
        EXPECT_NEAR(glm::distance(a, b), trail[i].width, kEps);
        // Across the path (along Y), not towards the camera.
        EXPECT_NEAR(a.x, trail[i].position.x, kEps);
        EXPECT_NEAR(a.z, 0, kEps);
        EXPECT_NEAR(g.vertices[2 * i].uv.x, trail[i].distance, kEps);
    }
    // One vertex is no ribbon.
    StreamedGeometry none;
    AppendTrailRibbon(std::vector<TrailVertex>(1), CameraAtMinusZ(), none);
    EXPECT_TRUE(none.Empty());
}

TEST(SpriteQuad, ThePivotPlacesTheRectAndFlippingSwapsItsTextureEdges) {
    auto texture = std::make_shared<Texture>("t", Image{});
    // 200 by 100 pixels at 100 pixels per unit make a quad of 2 by 1 units. With the pivot at (0,
    // 0) its first corner lies on the origin.
    Sprite sprite("s", texture, {0, 0, 200, 100}, {0, 0}, 100);
    StreamedGeometry g;
    AppendSpriteQuad(sprite, glm::mat4(1.0f), glm::vec4(1), false, false, g);
    AppendSpriteQuad(sprite, glm::mat4(1.0f), glm::vec4(1), true, false, g);
    ASSERT_EQ(g.vertices.size(), 8u);
    EXPECT_EQ(g.vertices[0].position, glm::vec3(0, 0, 0));
    EXPECT_EQ(g.vertices[2].position, glm::vec3(2, 1, 0));
    EXPECT_EQ(g.vertices[0].uv.x, 0);
    EXPECT_EQ(g.vertices[4].uv.x, 1);
    // Flipping exchanges the texture coordinates and leaves the corners where they are.
    EXPECT_EQ(g.vertices[4].position, g.vertices[0].position);
}

TEST(CameraMath, ScreenPointsRunRightAlongPlusXAndUpAlongPlusY) {
    voxa::test::TestWorld world;
    SceneObject& o = SceneObject::Create("Camera");
    o.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = o.AddComponent<Camera>();
    const glm::vec2 size(200, 400);
    // The origin is ten units ahead of the camera, so it lands in the middle of the 200 by 400
    // screen, and z holds that distance in world units.
    const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 0}, size);
    EXPECT_NEAR(centre.x, 100, 1e-3f);
    EXPECT_NEAR(centre.y, 200, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 0}, size).x, 100);
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 0}, size).y, 200);
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -20}, size).z, 0);  // behind the camera
    // Turned half round (as the game's camera rig is), +X is on the left.
    o.GetTransform().SetPosition({0, 0, 10});
    o.GetTransform().SetEulerAngles({0, 180, 0});
    EXPECT_LT(camera.WorldToScreenPoint({1, 0, 0}, size).x, 100);
}

TEST(CameraMath, TheMainCameraIsTheOneTaggedSo) {
    voxa::test::TestWorld world;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = SceneObject::Create("A").AddComponent<Camera>();
    // With no camera tagged, an untagged one serves.
    EXPECT_EQ(Camera::Main(), &first);
    SceneObject& tagged = SceneObject::Create("B");
    tagged.SetTag("MainCamera");
    Camera& main = tagged.AddComponent<Camera>();
    // The tag wins over the order of creation.
    EXPECT_EQ(Camera::Main(), &main);
    // A tagged camera on an inactive object does not count, so the choice falls back to the
    // untagged one.
    tagged.SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
}

}  // namespace
}  // namespace engine
