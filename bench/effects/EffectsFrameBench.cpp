// Cost of the effects of a busy moment of play, without drawing: splashes and stains from many
// bounces, the ball's trails, and the debris of broken floors flying apart.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Sets up one splash whose particles come from bursts alone, as the steady rate is zero. Lifetimes
// of 0.6 to 1 s fit within the 1 s cycle, so one burst of 30 has run out by the time the next is
// due and the count does not build up.
void AddSplash(int index) {
    auto& o = engine::SceneObject::Create("splash_" + std::to_string(index));
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.looping = true;  // keeps the count steady while measuring
    ps.duration = 1.0f;
    ps.rateOverTime = 0.0f;
    ps.bursts = {{0.0f, 30}};
    ps.startLifetime = {0.6f, 1.0f};
    ps.startSpeed = {3.0f, 8.0f};
    ps.startSize = {0.2f, 0.6f};
    ps.sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    ps.colorOverLifetime = engine::ParticleGradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    ps.gravityModifier = 1.5f;
    ps.shape = {engine::ParticleShapeKind::Sphere, 0.0f, 0.5f};
    ps.simulationSpace = engine::ParticleSimulationSpace::World;
}

// Makes three tracks per piece, 18 for six pieces: position, rotation and active state. The paths
// must match the names of the child objects the benchmark creates, Piece_0 onwards.
std::shared_ptr<const engine::AnimationClip> DebrisClip(int pieces) {
    std::vector<engine::AnimTrack> tracks;
    for (int i = 0; i < pieces; ++i) {
        const std::string path = "Piece_" + std::to_string(i);
        // Spreads the pieces sideways around the middle: six of them get x from -3 to 2, which
        // also sets how far each one turns.
        const float x = static_cast<float>(i) - pieces / 2.0f;
        tracks.push_back(
            {path, engine::AnimProperty::LocalPosition, {{0, {0, 0, 0, 0}}, {1, {x, -6, 2, 0}}}});
        tracks.push_back({path,
                          engine::AnimProperty::LocalEulerAngles,
                          {{0, {0, 0, 0, 0}}, {1, {90, 40 * x, 0, 0}}}});
        // A piece is switched off at 0.9 s and on again when the loop restarts, so toggling
        // objects is part of the measured cost.
        tracks.push_back(
            {path, engine::AnimProperty::Active, {{0, {1, 0, 0, 0}}, {0.9f, {0, 0, 0, 0}}}});
    }
    return std::make_shared<const engine::AnimationClip>("debris", 1.0f, engine::AnimWrapMode::Loop,
                                                         std::move(tracks));
}

// 40 live splashes of 30 particles, 3 trails on a moving ball, 25 debris objects of 6 pieces.
void BM_EffectsFrame(benchmark::State& state) {
    engine::InitLogging(true);
    engine::Engine engine;
    for (int i = 0; i < 40; ++i)
        AddSplash(i);
    auto& ball = engine::SceneObject::Create("Ball");
    for (int i = 0; i < 3; ++i) {
        // Parented to the ball, so moving the ball alone moves the three trails.
        auto& trail = engine::SceneObject::Create("Trail", &ball.GetTransform());
        trail.AddComponent<engine::TrailRenderer>().time = 0.5f;
    }
    const auto clip = DebrisClip(6);
    for (int i = 0; i < 25; ++i) {
        auto& debris = engine::SceneObject::Create("Debris_" + std::to_string(i));
        // Kept inactive until the pieces and the clip are in place, so the animation becomes
        // active on a complete object.
        debris.SetActive(false);
        for (int p = 0; p < 6; ++p)
            engine::SceneObject::Create("Piece_" + std::to_string(p), &debris.GetTransform());
        debris.AddComponent<engine::Animation>().clip = clip;
        debris.SetActive(true);
    }
    // 120 steps are 2 s of game time, twice the splash cycle and four times the trail time.
    for (int i = 0; i < 120; ++i)  // past the first cycle: every splash at its steady count
        engine.Step(kFrame);

    float y = 0.0f;
    for (auto _ : state) {
        // The ball keeps falling one unit per frame across all passes, so the trails always have
        // new movement to follow. Half a second of trail covers about 30 such steps.
        y -= 1.0f;
        ball.GetTransform().SetPosition({0.0f, y, 0.0f});
        engine.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
