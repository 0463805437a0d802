/*
 * Finds trigger contacts that a fast body would skip between two steps. Collect picks the dynamic
 * bodies with a convex driver, and SweepBody casts that shape from the placement before the step
 * to the one after it. Hits gather in `hits_`, are filtered down to pairs with a trigger, and are
 * appended to the caller's touches.
 */
#include "engine/physics/TriggerSweep.h"

#include <limits>

#include "engine/physics/PhysicsFilter.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Every object a moving body's shape passes through during a step, not only the first.
struct AllSweepHits : btCollisionWorld::ConvexResultCallback {
    AllSweepHits(const btCollisionObject* self, std::vector<SweepHit>& hits)
        : self(self), hits(hits) {
        // The list is shared by all sweeps, so the previous body's hits must go first.
        hits.clear();
        m_collisionFilterGroup = kBodyGroup;
        m_collisionFilterMask = kAllGroups;
    }
    // The body's own object lies on the path from the start and would otherwise be hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && ConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        // m_closestHitFraction stays at 1, so that farther objects are reported as well.
        hits.push_back({.object = r.m_hitCollisionObject,
                        .point = r.m_hitPointLocal,
                        .normal = normalInWorld
                                      ? r.m_hitNormalLocal
                                      : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                            r.m_hitNormalLocal});
        return 1.0f;
    }
    const btCollisionObject* self;
    std::vector<SweepHit>& hits;
};

// A swept hit between a body's driver and another collider, ordered like a manifold touch.
Touch SweptTouch(ColliderEntry& driver, ColliderEntry& other, const SweepHit& hit) {
    // The lower packed id becomes `a`. With driver 7 and other 3, the other is `a` and the normal
    // is negated to match the swapped order.
    const bool driverFirst = Pack(driver.id) < Pack(other.id);
    return Touch{.key = KeyOf(driver, other),
                 .a = driverFirst ? &driver : &other,
                 .b = driverFirst ? &other : &driver,
                 .minDistance = -std::numeric_limits<float>::infinity(),
                 .point = hit.point,
                 .normal = driverFirst ? hit.normal : -hit.normal};
}

}  // namespace

void TriggerSweeps::SweepBody(btCollisionWorld& world, BodyEntry& b, std::vector<Touch>& touches) {
    ColliderEntry* driver = b.driver;
    const btTransform& to = b.body->getWorldTransform();
    // Compares squared lengths, so moves shorter than 0.00001 units are skipped, as is turning on
    // the spot.
    if ((to.getOrigin() - b.before.getOrigin()).length2() < 1e-10f) return;
    AllSweepHits sweep(b.body.get(), hits_);
    // `before` is recorded by SyncBodies after outside moves are applied, so a body placed
    // elsewhere by its Transform does not sweep the gap.
    world.convexSweepTest(driver->shape.Convex(), b.before, to, sweep, 0.0f);
    for (const SweepHit& hit : hits_) {
        ColliderEntry* other = EntryOf(hit.object);
        // Objects without an entry and colliders of the same body give no touch.
        if (!other || other == driver || SameBody(driver, other)) continue;
        // Solid pairs are handled by continuous collision and the contact manifolds.
        if (!driver->trigger && !other->trigger) continue;
        touches.push_back(SweptTouch(*driver, *other, hit));
    }
}

void TriggerSweeps::Collect(btCollisionWorld& world,
                            const std::vector<std::unique_ptr<BodyEntry>>& bodies,
                            std::vector<Touch>& touches) {
    for (const auto& bp : bodies) {
        BodyEntry& b = *bp;
        // A body without a driver has no shape to cast, and the sweep test takes convex shapes
        // only.
        if (!b.driver || b.rigidbody->IsKinematic() || !b.driver->shape.Convex()) continue;
        SweepBody(world, b, touches);
    }
}

}  // namespace engine
