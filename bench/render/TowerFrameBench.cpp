// Frame time of a game-sized tower drawn offscreen at the phone's resolution: 60 floors of five
// ring segments around a column, the ball, a directional light and fog, seen from the game's
// camera rig. On a machine without a GPU this measures Mesa's software rasterizer.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <glm/trigonometric.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"

namespace {

using namespace engine;

// Every run opens an offscreen window, builds the camera, tower, light and fog as scene objects,
// and steps the engine through 30 untimed frames. The timed loop then turns the platform, moves
// the ball, steps the engine and waits for OpenGL to finish. The builders and the loop share
// objects through the scene by name, so "Platform" and "Ball" must keep their names. The two
// benchmarks differ only in whether the trail and particles are added.
constexpr int kWidth = 540, kHeight = 1124;
constexpr int kFloors = 60;
constexpr int kSegmentsPerFloor = 5;
constexpr float kFloorSpacing = 8.0f;

// Each call makes a new material, so objects that are to share one must be given the same pointer,
// as the 300 ring segments are.
std::shared_ptr<Material> Colored(const std::string& shader, glm::vec4 color) {
    auto m = std::make_shared<Material>(shader, shader);
    m->SetColor("_Color", color);
    return m;
}

SceneObject& MeshObject(const std::string& name, MeshShape shape,
                        std::shared_ptr<const Material> material, Transform* parent) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.AddComponent<MeshFilter>().shape = shape;
    o.AddComponent<MeshRenderer>().sharedMaterial = std::move(material);
    return o;
}

// The game's rig: a holder at (0, 58, 127) turned to face the tower, the camera below and
// behind it, tilted down by 30 degrees.
void BuildCamera() {
    SceneObject& rig = SceneObject::Create("CameraHolder");
    rig.GetTransform().SetPosition({0, 58, 127});
    rig.GetTransform().SetEulerAngles({0, 180, 0});
    SceneObject& cam = SceneObject::Create("Main Camera", &rig.GetTransform());
    // The rig's half turn negates local z, so the camera ends up at (0, 43, 112) in the world, a
    // little above the top floor at y = 40.
    cam.GetTransform().SetLocalPosition({0, -15, 15});
    cam.GetTransform().SetLocalEulerAngles({30, 0, 0});
    Camera& camera = cam.AddComponent<Camera>();
    camera.backgroundColor = {0.55f, 0.75f, 0.95f, 1};
    // The lowest floor, at y = -432, is about 490 units from the camera, so the whole tower stays
    // inside this distance.
    camera.farClipPlane = 600;
}

void BuildTower() {
    auto ground = Colored("Lit", {0.35f, 0.5f, 0.85f, 1});
    auto column = Colored("Lit", {0.55f, 0.75f, 0.95f, 1});
    SceneObject& platform = SceneObject::Create("Platform");
    platform.GetTransform().SetPosition({0, 0, 0});
    MeshShape arc;
    arc.kind = MeshKind::RingArc;
    arc.arcDegrees = 60;
    for (int f = 0; f < kFloors; ++f) {
        SceneObject& floor =
            SceneObject::Create("Floor" + std::to_string(f), &platform.GetTransform());
        floor.GetTransform().SetLocalPosition({0, 40 - f * kFloorSpacing, 0});
        floor.GetTransform().SetLocalEulerAngles({0, f * 17.0f, 0});
        // Segments start 72 degrees apart but span only 60, which leaves five gaps of 12 degrees
        // in each floor.
        for (int s = 0; s < kSegmentsPerFloor; ++s)
            MeshObject("Ground" + std::to_string(s), arc, ground, &floor.GetTransform())
                .GetTransform()
                .SetLocalEulerAngles({0, s * 72.0f, 0});
    }
    MeshShape cylinder;
    cylinder.kind = MeshKind::Cylinder;
    cylinder.radius = 4;
    SceneObject& col = MeshObject("column_01", cylinder, column, &platform.GetTransform());
    col.GetTransform().SetLocalPosition({0, 40 - kFloors * kFloorSpacing, 0});
    // The length follows the floor count: 60 * 8 + 10 = 490, so a change to either constant
    // stretches the column with the tower.
    col.GetTransform().SetLocalScale({1, kFloors * kFloorSpacing + 10, 1});

    MeshShape ball;
    ball.kind = MeshKind::Sphere;
    ball.radius = 1;
    // The ball has no parent, so turning the platform does not carry it round.
    MeshObject("Ball", ball, Colored("Lit", {0.95f, 0.25f, 0.3f, 1}), nullptr)
        .GetTransform()
        .SetPosition({0, 41, 9});
}

void BuildLightAndFog() {
    SceneObject& light = SceneObject::Create("Directional Light");
    light.GetTransform().SetEulerAngles({50, -30, 0});
    light.AddComponent<Light>().intensity = 1.0f;
    auto& settings = SceneObject::Create("RenderSettings").AddComponent<RenderSettings>();
    settings.fog = true;
    // The same colour as the camera's background, so distant floors fade into it instead of
    // standing out against it.
    settings.fogColor = {0.55f, 0.75f, 0.95f, 1};
    settings.fogStartDistance = 90;
    settings.fogEndDistance = 220;
}

// A busy moment on top of the tower: the ball's trail and four splashes of additive and blended
// particles, all in the transparent pass.
void AddEffects() {
    // BuildTower must have run first, since the ball is looked up by name and used at once.
    SceneObject& ball = *SceneObject::Find("Ball");
    auto& trail = ball.AddComponent<TrailRenderer>();
    trail.time = 0.35f;
    trail.startWidth = 1.6f;
    trail.startColor = {0.45f, 0.65f, 1.0f, 0.8f};
    trail.endColor = {0.45f, 0.65f, 1.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        SceneObject& o = SceneObject::Create("Splash" + std::to_string(i));
        o.GetTransform().SetPosition({-6.0f + 4.0f * i, 40, 6});
        auto& splash = o.AddComponent<ParticleSystem>();
        // With lifetimes of 0.3 to 0.6 s, 120 particles a second settle at between 36 and 72 alive
        // in each splash, so the load does not grow with the length of the run.
        splash.rateOverTime = 120;
        splash.startLifetime = ParticleRange{0.3f, 0.6f};
        splash.startSpeed = ParticleRange{6, 12};
        splash.startSize = ParticleRange{0.4f, 0.9f};
        splash.gravityModifier = 4;
        // Fixed seeds, 11 to 14, give each splash its own pattern and keep it the same from run to
        // run.
        splash.randomSeed = 11 + i;
        auto material =
            std::make_shared<Material>("Splash", i % 2 ? "ParticleAdditive" : "ParticleAlpha");
        material->SetColor("_TintColor", {0.95f, 0.3f, 0.35f, 0.9f});
        splash.material = material;
    }
}

void RunTower(benchmark::State& state, bool effects) {
    InitLogging(true);
    std::string error;
    auto window = OffscreenWindow::Open(kWidth, kHeight, error);
    if (!window) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    {
        // The inner block ends the engine's life before the window closes, because the renderer's
        // OpenGL objects need a live context to be released.
        Engine engine;
        OffscreenWindow* w = window.get();
        RenderSystem& render =
            InstallRender(engine, w->Context(), [w] { return w->DrawableSize(); });
        BuildCamera();
        BuildTower();
        BuildLightAndFog();
        if (effects) AddEffects();
        for (int i = 0; i < 30; ++i)
            engine.Step(1.0 / 60.0);  // meshes, shaders, live effects
        // Waits out the warm-up drawing, which would otherwise be charged to the first timed
        // frame.
        glFinish();
        Transform& platform = SceneObject::Find("Platform")->GetTransform();
        Transform& ball = SceneObject::Find("Ball")->GetTransform();
        float angle = 0, t = 0;
        for (auto _ : state) {
            angle += 1.5f;  // the tower turns as under a finger, the ball bounces
            t += 1.0f / 60.0f;
            platform.SetLocalEulerAngles({0, angle, 0});
            // The height swings between 41 and 45, touching the bottom about every 63 frames.
            ball.SetPosition({0, 41 + 4 * std::abs(std::sin(t * 3)), 9});
            engine.Step(1.0 / 60.0);
            glFinish();  // the frame is only done once the rasterizer has finished it
        }
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
        // These statistics describe the last frame drawn, not an average over the run.
        state.counters["draws"] =
            render.LastFrameStats().opaqueDraws + render.LastFrameStats().transparentDraws;
        state.counters["particles"] = render.LastFrameStats().particles;
        // The picture is written only when the variable is set, after the timed loop and before
        // the shutdown. The library may call this function several times while it settles on an
        // iteration count, and each call writes to the same path again.
        if (const char* path =
                std::getenv(effects ? "VOXA_BENCH_SCREENSHOT_EFFECTS" : "VOXA_BENCH_SCREENSHOT"))
            WritePng(path, CaptureFrame(w->DrawableSize()));
        engine.Shutdown();
    }
}

void BM_TowerFrame(benchmark::State& state) {
    RunTower(state, false);
}
// Wall-clock time is used because work done by a GPU or by rasterizer threads does not show in
// this thread's CPU time.
BENCHMARK(BM_TowerFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_TowerFrameWithEffects(benchmark::State& state) {
    RunTower(state, true);
}
BENCHMARK(BM_TowerFrameWithEffects)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
