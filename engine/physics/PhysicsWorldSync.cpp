// Keeping the Bullet objects in step with the Transforms around each simulation step.
#include <spdlog/spdlog.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void PhysicsWorld::Impl::SyncBodies() {
    for (auto& bp : bodies) {
        BodyEntry& b = *bp;
        if (!b.driver && !b.formlessWarned) {
            b.formlessWarned = true;
            spdlog::warn(
                "Physics: the rigid body of '{}' has no collider; "
                "it moves but touches nothing",
                b.rigidbody->Owner().Name());
        }
        const std::uint64_t version = Source(b).WorldVersion();
        if (version != b.seenVersion) {
            b.seenVersion = version;
            SyncBody(b);
        }
        b.before = b.body->getWorldTransform();
        b.velocityBefore = ToGlm(b.body->getLinearVelocity());
    }
}

// The body's Transform (or its driver's) was moved from outside the simulation.
void PhysicsWorld::Impl::SyncBody(BodyEntry& b) {
    btRigidBody& body = *b.body;
    if (ColliderEntry* driver = b.driver) {
        const glm::vec3 scale = SafeScale(driver->transform->LossyScale());
        if (scale != driver->scale) {
            driver->scale = scale;
            driver->shape.SetScale(scale);
            ApplyBody(b);  // new inertia and swept radius
        }
    }
    const btTransform placement = BodyPlacement(b);
    body.setWorldTransform(placement);
    // A kinematic body keeps its last placement there, so that Bullet derives its velocity from
    // the move; a dynamic body is simply put there.
    if (!b.rigidbody->isKinematic_) body.setInterpolationWorldTransform(placement);
    if (b.inWorld) world.updateSingleAabb(&body);
}

// Inline: runs for every moved collider in every step.
inline void PhysicsWorld::Impl::SyncOwn(ColliderEntry& e) {
    const std::uint64_t version = e.transform->WorldVersion();
    if (version == e.seenVersion) return;
    if (e.transform->Parent() != e.parentSeen) {
        // Moved to another parent: it may belong to another body now.
        BodyEntry* nearest = FindBody(*e.collider);
        e.parentSeen = e.transform->Parent();
        if (nearest != e.body) {
            Detach(e);
            Attach(e, nearest);
            return;
        }
    }
    e.seenVersion = version;
    const glm::vec3 scale = SafeScale(e.transform->LossyScale());
    if (scale != e.scale) {
        e.scale = scale;
        e.shape.SetScale(scale);
        // Cached contact algorithms may hold the old form.
        world.getPairCache()->cleanProxyFromPairs(e.own->getBroadphaseHandle(), &dispatcher);
    }
    e.own->setWorldTransform(Placement(*e.transform, e.center));
    e.aabbStale = true;
}

// Moved static colliders get their broadphase box only when something could reach them: a tower
// turning under one ball must not cost a broadphase update per ground and step. Queries bring
// every box up to date first.
void PhysicsWorld::Impl::SyncColliders() {
    for (auto& ep : colliders) {
        ColliderEntry& e = *ep;
        if (e.drives) continue;  // moves with its body
        SyncOwn(e);
        if (e.drives) continue;  // became its body's form when it moved
        if (e.aabbStale && (e.body || probes.Near(*e.own))) {
            world.updateSingleAabb(e.own.get());
            e.aabbStale = false;
        }
    }
}

// Colliders that follow a dynamic body catch up with its new placement.
void PhysicsWorld::Impl::SyncFollowers() {
    for (auto& ep : colliders) {
        ColliderEntry& e = *ep;
        if (e.drives || !e.body || e.body->rigidbody->isKinematic_) continue;
        SyncOwn(e);
        if (!e.drives && e.aabbStale) {
            world.updateSingleAabb(e.own.get());
            e.aabbStale = false;
        }
    }
}

void PhysicsWorld::Impl::FlushStaleBoxes() {
    for (auto& ep : colliders)
        if (ep->aabbStale) {
            world.updateSingleAabb(ep->own.get());
            ep->aabbStale = false;
        }
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& bp : bodies) {
        BodyEntry& b = *bp;
        if (b.rigidbody->isKinematic_) continue;
        const btTransform placement = b.body->getWorldTransform() * b.driverOffset.inverse();
        b.transform->SetPosition(ToGlm(placement.getOrigin()));
        if (!HasAll(b.rigidbody->constraints_, RigidbodyConstraints::FreezeRotation))
            b.transform->SetRotation(ToGlm(placement.getRotation()));
        b.seenVersion = Source(b).WorldVersion();
    }
}

}  // namespace engine
