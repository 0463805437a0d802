// Scenes built in code, drawn offscreen and read back pixel by pixel.
#include <gtest/gtest.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/render/MeshCache.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace voxa::test {
namespace {

using engine::MeshKind;
using engine::MeshShape;

constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kBlue{0.2f, 0.3f, 0.9f, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

MeshShape Sphere(float radius) {
    MeshShape s = Shape(MeshKind::Sphere);
    s.radius = radius;
    return s;
}

MeshShape Quad(float w, float h) {
    MeshShape s = Shape(MeshKind::Quad);
    s.size = {w, h, 1};
    return s;
}

class SceneRender : public RenderFixture {};

TEST_P(SceneRender, ALitTowerPieceWithASphereInFront) {
    const glm::vec4 background{0.1f, 0.2f, 0.3f, 1};
    engine::Camera& camera = AddCamera({0, 6, -22}, {0, 0, 0}, background);
    AddDirectionalLight({0.3f, -1.0f, 0.6f});
    MeshShape ring = Shape(MeshKind::RingArc);
    ring.arcDegrees = 120;
    ring.innerRadius = 4;
    ring.outerRadius = 9;
    ring.thickness = 1.5f;
    // Turned so that the arc, which starts at +Z, spans the side facing the camera.
    AddMesh("Ring", ring, {0, 0, 0}, MakeMaterial("Lit", kBlue))
        .GetTransform()
        .SetEulerAngles({0, 120, 0});
    const glm::vec3 spherePos{0, 3, -10};
    AddMesh("Ball", Sphere(1.5f), spherePos, MakeMaterial("Lit", kRed));

    const engine::Image frame = Frame("scene");
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);

    const glm::ivec2 ball = PixelOf(camera, spherePos);
    const glm::vec4 ballColor = frame.At(ball.x, ball.y);
    EXPECT_GT(ballColor.x, 0.45f);
    EXPECT_LT(ballColor.y, 0.15f);
    EXPECT_LT(ballColor.z, 0.15f);

    EXPECT_TRUE(ColorNear(frame.At(2, 2), background));
    EXPECT_TRUE(ColorNear(frame.At(kWidth - 3, kHeight - 3), background));

    // A point on the ring's top, beside the ball: the ring's colour, lit above the ambient level.
    const float a = glm::radians(150.0f);
    const glm::ivec2 top = PixelOf(camera, glm::vec3(std::sin(a), 0, std::cos(a)) * 6.5f);
    const glm::vec4 ringColor = frame.At(top.x, top.y);
    EXPECT_GT(ringColor.z, ringColor.x);
    EXPECT_GT(ringColor.z, engine::RenderSettings::kDefaultAmbient.z * kBlue.z + 0.1f);
}

// The light comes from the camera's right: the right side of the ball is the bright one, which
// also shows that +X is on the right of the picture for a camera looking along +Z.
TEST_P(SceneRender, TheSideFacingTheLightIsBrighter) {
    engine::Camera& camera = AddCamera({0, 0, -8}, {0, 0, 0});
    AddDirectionalLight({-1.0f, 0.0f, 0.4f});
    AddMesh("Ball", Sphere(2), {0, 0, 0}, MakeMaterial("Lit", kWhite));
    const engine::Image frame = Frame("sides");
    const glm::ivec2 left = PixelOf(camera, {-1.4f, 0, -1.2f});
    const glm::ivec2 right = PixelOf(camera, {1.4f, 0, -1.2f});
    EXPECT_LT(left.x, right.x);
    const float dark = frame.At(left.x, left.y).x, bright = frame.At(right.x, right.y).x;
    EXPECT_GT(bright, dark + 0.3f) << "left " << dark << ", right " << bright;
}

// A point light lights what is near it and nothing beyond its range.
TEST_P(SceneRender, APointLightFadesOutAtItsRange) {
    engine::Camera& camera = AddCamera({0, 0, -10}, {0, 0, 0});
    auto& ambient = engine::SceneObject::Create("Settings").AddComponent<engine::RenderSettings>();
    ambient.ambientLight = {0, 0, 0, 1};
    engine::SceneObject& bulb = engine::SceneObject::Create("Bulb");
    bulb.GetTransform().SetPosition({-1.5f, 0, -3});
    engine::Light& light = bulb.AddComponent<engine::Light>();
    light.lightType = engine::LightType::Point;
    light.range = 3;
    light.intensity = 3;
    AddMesh("Near", Sphere(1), {-1.5f, 0, 0}, MakeMaterial("Lit", kWhite));
    AddMesh("Far", Sphere(1), {1.5f, 0, 0}, MakeMaterial("Lit", kWhite));
    const engine::Image frame = Frame("point");
    const glm::ivec2 lit = PixelOf(camera, {-1.5f, 0, -1}), dark = PixelOf(camera, {1.5f, 0, -1});
    EXPECT_GT(frame.At(lit.x, lit.y).x, 0.5f);
    EXPECT_TRUE(ColorNear(frame.At(dark.x, dark.y), {0, 0, 0, 1}));
}

TEST_P(SceneRender, FogCoversFarThingsAndSparesNearOnes) {
    engine::Camera& camera = AddCamera({0, 0, 0}, {0, 0, 1});
    auto& settings = engine::SceneObject::Create("Settings").AddComponent<engine::RenderSettings>();
    settings.fog = true;
    settings.fogColor = {0.2f, 0.8f, 0.3f, 1};
    settings.fogStartDistance = 5;
    settings.fogEndDistance = 15;
    AddMesh("Near", Sphere(0.5f), {-1, 0, 4}, MakeMaterial("Unlit", kRed));
    AddMesh("Far", Sphere(6), {8, 0, 40}, MakeMaterial("Unlit", kRed));
    const engine::Image frame = Frame("fog");
    const glm::ivec2 nearPixel = PixelOf(camera, {-1, 0, 4});
    const glm::ivec2 farPixel = PixelOf(camera, {8, 0, 40});
    EXPECT_TRUE(ColorNear(frame.At(nearPixel.x, nearPixel.y), kRed));
    EXPECT_TRUE(ColorNear(frame.At(farPixel.x, farPixel.y), settings.fogColor));
}

TEST_P(SceneRender, TheGradientRunsFromItsBottomColourToItsTopColour) {
    engine::Camera& camera = AddCamera({0, 0, -5}, {0, 0, 0});
    camera.orthographic = true;
    camera.orthographicSize = 5;  // the quad below is exactly as tall as the view
    auto gradient = std::make_shared<engine::Material>("Background", "Gradient");
    const glm::vec4 top{0.9f, 0.6f, 0.1f, 1}, bottom{0.1f, 0.2f, 0.8f, 1};
    gradient->SetColor("_TopColor", top);
    gradient->SetColor("_BottomColor", bottom);
    AddMesh("Background", Quad(20, 10), {0, 0, 0}, gradient);
    const engine::Image frame = Frame("gradient");
    EXPECT_TRUE(ColorNear(frame.At(kWidth / 2, 0), top));
    EXPECT_TRUE(ColorNear(frame.At(kWidth / 2, kHeight - 1), bottom));
    EXPECT_TRUE(ColorNear(frame.At(kWidth / 2, kHeight / 2), (top + bottom) * 0.5f));
}

// Writing through one renderer's material changes that renderer only.
TEST_P(SceneRender, AMaterialInstanceRecoloursOnlyItsRenderer) {
    engine::Camera& camera = AddCamera({0, 0, -10}, {0, 0, 0});
    auto shared = MakeMaterial("Unlit", kBlue);
    engine::MeshRenderer& left = AddMesh("Left", Sphere(1), {-2, 0, 0}, shared);
    AddMesh("Right", Sphere(1), {2, 0, 0}, shared);
    left.material().SetColor("_Color", kRed);
    const engine::Image frame = Frame("instance");
    const glm::ivec2 l = PixelOf(camera, {-2, 0, 0}), r = PixelOf(camera, {2, 0, 0});
    EXPECT_TRUE(ColorNear(frame.At(l.x, l.y), kRed));
    EXPECT_TRUE(ColorNear(frame.At(r.x, r.y), kBlue));
    EXPECT_EQ(shared->GetColor("_Color"), kBlue);
}

// Two half-transparent quads, the near one created first: drawn back to front, the near red
// one ends up on top.
TEST_P(SceneRender, TransparentThingsAreDrawnBackToFront) {
    AddCamera({0, 0, -10}, {0, 0, 0}, kWhite);
    AddMesh("Near", Quad(4, 4), {0, 0, -2}, MakeMaterial("Sprite", {1, 0, 0, 0.5f}));
    engine::MeshRenderer& far =
        AddMesh("Far", Quad(4, 4), {0, 0, 2}, MakeMaterial("Sprite", {0, 1, 0, 0.5f}));
    engine::Image frame = Frame("blend");
    // White, then green at half, then red at half.
    EXPECT_TRUE(ColorNear(frame.At(kWidth / 2, kHeight / 2), {0.75f, 0.5f, 0.25f, 1}, 0.02f));
    EXPECT_EQ(render_->LastFrameStats().transparentDraws, 2);
    // A higher sorting order draws later whatever the distance.
    far.sortingOrder = 1;
    frame = Frame();
    EXPECT_TRUE(ColorNear(frame.At(kWidth / 2, kHeight / 2), {0.5f, 0.75f, 0.25f, 1}, 0.02f));
}

TEST_P(SceneRender, CamerasDrawInDepthOrderAndClearAsTheirFlagsSay) {
    engine::Camera& back = AddCamera({0, 0, -10}, {0, 0, 0}, kRed);
    engine::Camera& over = AddCamera({0, 0, -10}, {0, 0, 0}, kBlue);
    over.clearColor = false;  // draws over what the first camera left
    over.depth = 1;
    AddMesh("Ball", Sphere(1), {0, 0, 0}, MakeMaterial("Unlit", kWhite));
    engine::Image frame = Frame("layered");
    EXPECT_TRUE(ColorNear(frame.At(kWidth / 2, kHeight / 2), kWhite));
    EXPECT_TRUE(ColorNear(frame.At(2, 2), kRed));
    EXPECT_EQ(render_->LastFrameStats().cameras, 2);

    // Now the clearing camera comes last and wipes everything but its own picture of the ball.
    over.depth = -1;
    back.backgroundColor = kBlue;
    frame = Frame();
    EXPECT_TRUE(ColorNear(frame.At(2, 2), kBlue));
}

TEST_P(SceneRender, ASpriteShowsItsPictureTheRightWayRound) {
    // Quadrants of the picture: red top-left, blue top-right, green bottom-left, white
    // bottom-right (rows from the top).
    engine::Image picture;
    picture.width = picture.height = 4;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const glm::vec4 c = y < 2 ? (x < 2 ? kRed : glm::vec4(0, 0, 1, 1))
                                      : (x < 2 ? glm::vec4(0, 1, 0, 1) : kWhite);
            for (int i = 0; i < 4; ++i)
                picture.rgba.push_back(static_cast<std::uint8_t>(c[i] * 255));
        }
    auto texture = std::make_shared<engine::Texture>("quadrants", picture);
    auto sprite = std::make_shared<engine::Sprite>("quadrants", texture, glm::vec4(0, 0, 4, 4),
                                                   glm::vec2(0.5f), 1.0f);
    engine::Camera& camera = AddCamera({0, 0, -10}, {0, 0, 0});
    auto& renderer = engine::SceneObject::Create("Sprite").AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    engine::Image frame = Frame("sprite");
    auto at = [&](float x, float y) {
        const glm::ivec2 p = PixelOf(camera, {x, y, 0});
        return frame.At(p.x, p.y);
    };
    EXPECT_TRUE(ColorNear(at(-1, 1), kRed, 0.05f));
    EXPECT_TRUE(ColorNear(at(1, 1), {0, 0, 1, 1}, 0.05f));
    EXPECT_TRUE(ColorNear(at(-1, -1), {0, 1, 0, 1}, 0.05f));
    EXPECT_TRUE(ColorNear(at(1, -1), kWhite, 0.05f));

    renderer.flipX = true;
    renderer.color = {1, 1, 1, 1};
    frame = Frame("flipped");
    EXPECT_TRUE(ColorNear(at(-1, 1), {0, 0, 1, 1}, 0.05f));
    EXPECT_TRUE(ColorNear(at(1, 1), kRed, 0.05f));
}

TEST_P(SceneRender, ParticlesAreCameraFacingQuadsBlendedByTheirShader) {
    const glm::vec4 background{0.1f, 0.1f, 0.1f, 1};
    engine::Camera& camera = AddCamera({0, 0, -10}, {0, 0, 0}, background);
    engine::SceneObject& o = engine::SceneObject::Create("Sparks");
    auto& sparks = o.AddComponent<engine::ParticleSystem>();
    sparks.playOnAwake = false;
    sparks.rateOverTime = 0;
    sparks.startSpeed = engine::ParticleRange::Constant(0);
    sparks.startLifetime = engine::ParticleRange::Constant(10);
    sparks.startSize = engine::ParticleRange::Constant(3);
    sparks.shape.radius = 0;  // born exactly at the emitter
    sparks.material = MakeMaterial("ParticleAdditive", {1, 0.5f, 0.25f, 1}, "_TintColor");
    sparks.Emit(1);
    const engine::Image frame = Frame("particles");
    ASSERT_EQ(render_->LastFrameStats().particles, 1);
    // Additive: the background plus the tint, at the centre of the soft dot.
    const glm::ivec2 c = PixelOf(camera, {0, 0, 0});
    EXPECT_TRUE(ColorNear(frame.At(c.x, c.y),
                          glm::min(background + glm::vec4(1, 0.5f, 0.25f, 0), glm::vec4(1)),
                          0.03f));
    // Outside the quad nothing was added.
    const glm::ivec2 outside = PixelOf(camera, {2.0f, 0, 0});
    EXPECT_TRUE(ColorNear(frame.At(outside.x, outside.y), background));
}

TEST_P(SceneRender, ATrailIsARibbonAlongThePathOfItsObject) {
    engine::Camera& camera = AddCamera({0, 0, -10}, {0, 0, 0});
    engine::SceneObject& o = engine::SceneObject::Create("Ball");
    auto& trail = o.AddComponent<engine::TrailRenderer>();
    trail.time = 10;
    trail.startWidth = trail.endWidth = 1;
    trail.startColor = trail.endColor = kRed;
    for (float x = -4; x <= 4; x += 1) {
        o.GetTransform().SetPosition({x, 0, 0});
        world_->Step();
    }
    const engine::Image frame = Frame("trail");
    EXPECT_GT(render_->LastFrameStats().trailSegments, 0);
    const glm::ivec2 mid = PixelOf(camera, {0, 0, 0});
    EXPECT_TRUE(ColorNear(frame.At(mid.x, mid.y), kRed, 0.05f));
    const glm::ivec2 off = PixelOf(camera, {0, 2, 0});
    EXPECT_TRUE(ColorNear(frame.At(off.x, off.y), camera.backgroundColor));
}

// Meshes wholly outside the view are left out; one reaching into it from beside the view is
// drawn.
TEST_P(SceneRender, MeshesOutsideTheViewAreLeftOut) {
    AddCamera({0, 0, 0}, {0, 0, 1});
    AddMesh("Behind", Sphere(1), {0, 0, -5}, MakeMaterial("Unlit", kRed));
    AddMesh("BeyondFar", Sphere(1), {0, 0, 5000}, MakeMaterial("Unlit", kRed));
    // The view is about 3.25 wide either side at this distance: the centre is outside it.
    AddMesh("Edge", Sphere(2), {-4, 0, 10}, MakeMaterial("Unlit", kRed));
    const engine::Image frame = Frame("culling");
    EXPECT_EQ(render_->LastFrameStats().culled, 2);
    EXPECT_EQ(render_->LastFrameStats().opaqueDraws, 1);
    EXPECT_TRUE(ColorNear(frame.At(0, kHeight / 2), kRed));
}

TEST_P(SceneRender, MeshesAreSharedPerShapeAndIdleOnesAreLetGo) {
    AddCamera({0, 0, -10}, {0, 0, 0});
    for (float x : {-2.0f, 0.0f, 2.0f})
        AddMesh("Ball", Sphere(0.5f), {x, 0, 0}, MakeMaterial("Unlit", kRed));
    engine::MeshRenderer& odd =
        AddMesh("Odd", Sphere(0.7f), {0, 2, 0}, MakeMaterial("Unlit", kRed));
    Frame();
    engine::MeshCache& meshes = render_->Meshes();
    EXPECT_EQ(meshes.Size(), 2u);
    odd.SetEnabled(false);
    Frame();
    Frame();
    meshes.Purge(1);
    EXPECT_EQ(meshes.Size(), 1u);
}

TEST_P(SceneRender, WithoutACameraTheFrameIsBlackAndOverlaysStillRun) {
    int calls = 0;
    glm::ivec2 seen{0};
    const int id = render_->AddOverlay([&](const engine::FrameContext& f) {
        ++calls;
        seen = f.drawableSize;
    });
    const engine::Image frame = Frame();
    EXPECT_TRUE(ColorNear(frame.At(5, 5), {0, 0, 0, 1}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, glm::ivec2(kWidth, kHeight));
    render_->RemoveOverlay(id);
    Frame();
    EXPECT_EQ(calls, 1);
}

// Destroys its object in the OnUpdate of the frame it is armed for.
class DestroyOnUpdate : public engine::Component {
    VOXA_COMPONENT(DestroyOnUpdate, engine::Component)
public:
    void OnUpdate() override {
        if (armed) engine::Destroy(Owner());
        armed = false;
    }
    bool armed = false;
};
VOXA_DEFINE_COMPONENT(DestroyOnUpdate)

// An object destroyed during a frame's updates is drawn in that frame and gone from the next.
TEST_P(SceneRender, AnObjectDestroyedInOnUpdateIsDrawnThatFrameStill) {
    const glm::vec4 background{0.1f, 0.2f, 0.3f, 1};
    engine::Camera& camera = AddCamera({0, 0, -8}, {0, 0, 0}, background);
    engine::MeshRenderer& ball = AddMesh("Ball", Sphere(2), {0, 0, 0}, MakeMaterial("Unlit", kRed));
    auto& destroyer = ball.Owner().AddComponent<DestroyOnUpdate>();
    const glm::ivec2 centre = PixelOf(camera, {0, 0, 0});
    ASSERT_TRUE(ColorNear(Frame().At(centre.x, centre.y), kRed));

    destroyer.armed = true;
    const engine::Image last = Frame("destroyed");
    EXPECT_EQ(render_->LastFrameStats().opaqueDraws, 1);
    EXPECT_TRUE(ColorNear(last.At(centre.x, centre.y), kRed));
    const engine::Image after = Frame("after");
    EXPECT_EQ(render_->LastFrameStats().opaqueDraws, 0);
    EXPECT_TRUE(ColorNear(after.At(centre.x, centre.y), background));
}

INSTANTIATE_TEST_SUITE_P(Apis, SceneRender,
                         testing::Values(engine::GLApi::Desktop33, engine::GLApi::Es30), ApiName);

}  // namespace
}  // namespace voxa::test
