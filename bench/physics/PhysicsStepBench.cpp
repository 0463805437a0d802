// Cost of one physics step in a full-height tower: 60 floors of 5 ring-arc grounds with one
// break trigger each, and one ball bouncing on it.
#include <benchmark/benchmark.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Each benchmark builds its own Tower, which sets up the whole scene and steps it for two
// simulated seconds before timing starts. The timed loops then advance the physics world directly
// instead of running engine frames, so the figure is for physics alone. One loop leaves the tower
// still and the other turns the platform before each step; the difference is the price of moving
// the colliders.
constexpr int kFloors = 60;
constexpr float kFloorSpacing = 10.0f;
constexpr double kStepSec = 1.0 / 60.0;

// Bounces back up at a fixed speed on every landing, the way the game's ball does.
class Bouncer : public engine::Component {
    VOXA_COMPONENT(Bouncer, engine::Component)

public:
    void OnCollisionEnter(const engine::Collision&) override {
        // Under the gravity of -200 set in Tower, a launch at 60 rises 60 * 60 / (2 * 200) = 9
        // units and lands about 0.6 s or 36 steps later, so landings keep recurring during the
        // timed loop. The owner must carry a Rigidbody.
        Owner().GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 60.0f, 0.0f});
    }
};

VOXA_DEFINE_COMPONENT(Bouncer)

struct Tower {
    engine::Engine engine;
    engine::PhysicsWorld* physics = nullptr;
    engine::Transform* platform = nullptr;

    Tower() {
        engine::InitLogging(true);
        physics = &engine::InstallPhysics(engine);
        physics->SetGravity({0.0f, -200.0f, 0.0f});
        engine::SceneObject& holder = engine::SceneObject::Create("Platform");
        platform = &holder.GetTransform();
        // Five grounds of various arcs per floor, with gaps between them; each floor turned
        // against the one above.
        const float arcs[5] = {60.0f, 75.0f, 45.0f, 90.0f, 50.0f};
        for (int f = 0; f < kFloors; ++f) {
            engine::SceneObject& floor = engine::SceneObject::Create("Floor", platform);
            floor.GetTransform().SetLocalPosition({0.0f, -kFloorSpacing * f, 0.0f});
            floor.GetTransform().SetLocalEulerAngles({0.0f, 37.0f * f, 0.0f});
            floor.SetTag("BreakTrigger");
            auto& trigger = floor.AddComponent<engine::BoxCollider>();
            trigger.SetCenter({0.0f, -4.0f, 0.0f});
            trigger.SetSize({8.0f, 1.0f, 8.0f});
            trigger.SetIsTrigger(true);
            float start = 0.0f;
            for (float arc : arcs) {
                engine::SceneObject& ground =
                    engine::SceneObject::Create("ground", &floor.GetTransform());
                // Kept inactive until shape, collider and tag are in place, so the ground goes
                // live complete.
                ground.SetActive(false);
                ground.GetTransform().SetLocalEulerAngles({0.0f, start, 0.0f});
                engine::MeshShape& shape = ground.AddComponent<engine::MeshFilter>().shape;
                shape.kind = engine::MeshKind::RingArc;
                shape.arcDegrees = arc;
                ground.AddComponent<engine::MeshCollider>();
                ground.SetTag("Ground");
                ground.SetActive(true);
                // The extra 8 degrees are the gap: the arcs start at 0, 68, 151, 204 and 302, the
                // last ends at 352, and its gap closes the circle at 360.
                start += arc + 8.0f;
            }
        }
        engine::SceneObject& finish = engine::SceneObject::Create("Finish");
        finish.GetTransform().SetPosition({0.0f, -kFloorSpacing * kFloors - 2.0f, 0.0f});
        finish.AddComponent<engine::BoxCollider>().SetSize({40.0f, 4.0f, 40.0f});

        engine::SceneObject& ball = engine::SceneObject::Create("Ball");
        ball.SetTag("Player");
        ball.GetTransform().SetPosition({0.0f, 6.0f, 9.0f});
        ball.AddComponent<engine::SphereCollider>().SetRadius(1.0f);
        auto& body = ball.AddComponent<engine::Rigidbody>();
        // Only vertical travel is left, so the ball stays at z = 9 and a gap comes beneath it only
        // when the tower turns.
        body.SetConstraints(engine::RigidbodyConstraints::FreezePositionX |
                            engine::RigidbodyConstraints::FreezePositionZ |
                            engine::RigidbodyConstraints::FreezeRotation);
        ball.AddComponent<Bouncer>();
        for (int i = 0; i < 120; ++i)  // settle: first contacts, broadphase built
            physics->Step(kStepSec);
    }
};

void BM_TowerStepStill(benchmark::State& state) {
    Tower tower;
    for (auto _ : state)
        tower.physics->Step(kStepSec);
    // The scene creates 60 * (1 trigger + 5 grounds) + finish + ball = 362 colliders.
    state.counters["colliders"] = static_cast<double>(tower.physics->ColliderCount());
}
BENCHMARK(BM_TowerStepStill)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The player turns the tower every frame: every ground's placement changes.
void BM_TowerStepTurning(benchmark::State& state) {
    Tower tower;
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 1.5f;
        // One write to the parent moves all 300 grounds and 60 triggers. At 1.5 degrees a step, a
        // full turn takes 240 iterations.
        tower.platform->SetLocalEulerAngles({0.0f, angle, 0.0f});
        tower.physics->Step(kStepSec);
    }
}
BENCHMARK(BM_TowerStepTurning)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace
