/*
 * Collects one enlarged box per moving body or collider for the coming step. Build starts afresh
 * each time, and clearing keeps the reserved memory.
 */
#include "engine/physics/BroadphaseProbes.h"

namespace engine {
namespace {

// Room around a moving body within which moved static colliders are brought up to date.
constexpr float kProbeMargin = 1.0f;

// Twice the distance covered in the step, plus the margin: speed 10, gravity 10 and dt 0.02 give 2
// * (0.2 + 0.004) + 1 = 1.408.
float Reach(const btRigidBody& body, float gravity, float dt) {
    return 2.0f * (body.getLinearVelocity().length() * dt + gravity * dt * dt) + kProbeMargin;
}

}  // namespace

void BroadphaseProbes::Build(const std::vector<std::unique_ptr<BodyEntry>>& bodies,
                             const std::vector<std::unique_ptr<ColliderEntry>>& colliders,
                             float gravity, double stepSec) {
    probes_.clear();
    const auto dt = static_cast<float>(stepSec);
    for (const auto& bp : bodies) {
        const BodyEntry& b = *bp;
        if (!b.inWorld || !b.driver) continue;
        btVector3 lo, hi;
        b.body->getAabb(lo, hi);
        Add(lo, hi, Reach(*b.body, gravity, dt));
    }
    for (const auto& ep : colliders) {
        const ColliderEntry& e = *ep;
        if (e.drives || !e.body) continue;  // followers move with their body
        btVector3 lo, hi;
        // The box comes from the collider's own shape and transform, but the reach from the
        // velocity of its body.
        e.own->getCollisionShape()->getAabb(e.own->getWorldTransform(), lo, hi);
        Add(lo, hi, Reach(*e.body->body, gravity, dt));
    }
}

void BroadphaseProbes::Add(const btVector3& lo, const btVector3& hi, float reach) {
    probes_.push_back({lo - btVector3(reach, reach, reach), hi + btVector3(reach, reach, reach)});
}

}  // namespace engine
