#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/PhysicsEntries.h"

namespace engine {

// Boxes around everything that moves in the coming step, with room for the step's motion.
// Moved static colliders get their broadphase box only when they lie within one: a tower
// turning under one ball must not cost a broadphase update per ground and step.
class BroadphaseProbes {
public:
    void Build(const std::vector<std::unique_ptr<BodyEntry>>& bodies,
               const std::vector<std::unique_ptr<ColliderEntry>>& colliders, float gravity,
               double stepSec);
    bool Near(const btCollisionObject& o) const;
    // Room for the boxes of `moving` bodies and colliders, taken now.
    void Reserve(std::size_t moving) { probes_.reserve(moving); }

private:
    struct Probe {
        btVector3 lo, hi;
    };
    void Add(const btVector3& lo, const btVector3& hi, float reach);

    std::vector<Probe> probes_;
};

// Inline: asked for every moved static collider in every step.
inline bool BroadphaseProbes::Near(const btCollisionObject& o) const {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    for (const Probe& p : probes_)
        if (TestAabbAgainstAabb2(lo, hi, p.lo, p.hi)) return true;
    return false;
}

}  // namespace engine
