#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class BulletShape;
class Collider;
class Rigidbody;
struct MeshShape;

struct RaycastHit {
    Ref<Collider> collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// The physics simulation of a running engine. In each fixed step it moves the Bullet objects of
// colliders and kinematic bodies whose Transform changed, steps the simulation, writes dynamic
// bodies back to their Transforms and then reports new contacts: OnTriggerEnter when either
// collider is a trigger, else OnCollisionEnter, to the components of each collider's object and
// of its rigid body's object. A pair is reported once when it starts touching and again only
// after it came apart; only pairs with at least one rigid body (kinematic included) count.
class PhysicsWorld : public EngineSystem {
public:
    CostKind Cost() const override { return CostKind::Physics; }
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine, null when none is installed.
    static PhysicsWorld* Current();
    static PhysicsWorld* Of(Engine* engine);

    glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 gravity);
    // The engine's fixed step; refused (with an error) unless it is a positive number of seconds
    // not above one.
    double FixedStepSec() const;
    bool SetFixedStepSec(double seconds);

    // The first collider hit along a ray or by a swept sphere. Triggers count only when asked.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      bool includeTriggers = false) const;
    std::optional<RaycastHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                         float maxDistance, bool includeTriggers = false) const;

    // Colliders and bodies taking part in the simulation.
    std::size_t ColliderCount() const;
    std::size_t BodyCount() const;

    // Runs one simulation step of `stepSec` with its contact events (the engine calls it).
    void Step(double stepSec);

    void FixedStep(Engine&, double stepSec) override { Step(stepSec); }
    void Shutdown(Engine&) override;

    // Membership, called by the components.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void FormChanged(Collider& collider);
    void TriggerChanged(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void BodyChanged(Rigidbody& body);
    glm::vec3 Velocity(const Rigidbody& body) const;
    void SetVelocity(Rigidbody& body, glm::vec3 velocity);
    glm::vec3 AngularVelocity(const Rigidbody& body) const;
    void SetAngularVelocity(Rigidbody& body, glm::vec3 velocity);

    // Puts the static colliders added since the last step into the Bullet world now, where they
    // stand, with their pairs, and tops Bullet's block pool up to the spare blocks that play
    // takes (pairs meeting, their manifolds, broadphase nodes). A frame that builds part of a
    // scene calls it when done, so that the steady frames after it take no heap memory for what
    // was built. The world does the same when it is made.
    void SettleAfterBuild();

    // Registers the active colliders and bodies of the loaded scenes (those that became active
    // before the world existed) and applies their physics settings.
    void AdoptLoadedScenes();

    struct Impl;

private:
    // The form the collider kept from its last time in a world, when it was built from `form`.
    static std::optional<BulletShape> TakeRetained(Collider& collider, const MeshShape& form);

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
