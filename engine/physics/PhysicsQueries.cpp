// Raycasts and sphere casts against the colliders of a PhysicsWorld.
#include <glm/geometric.hpp>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

// The closest hit among the colliders a query may stop at.
template <class Closest>
struct ClosestQueryHit : Closest {
    ClosestQueryHit(const btVector3& from, const btVector3& to, bool triggers)
        : Closest(from, to), includeTriggers(triggers) {
        // Bullet's default callback group is in none of the masks used here, so a query keeping it
        // would hit nothing. A body without a driver joins with mask 0 and is passed over even so.
        this->m_collisionFilterGroup = kAllGroups;
        this->m_collisionFilterMask = kAllGroups;
    }
    // A collider refused here is never tested, so the query goes on through a trigger to the solid
    // surface behind it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Closest::needsCollision(proxy) && WantsQueryHit(proxy, includeTriggers);
    }
    bool includeTriggers;
};

using ClosestRay = ClosestQueryHit<btCollisionWorld::ClosestRayResultCallback>;
using ClosestSweep = ClosestQueryHit<btCollisionWorld::ClosestConvexResultCallback>;

std::optional<RaycastHit> HitOf(const btCollisionObject* object, const btVector3& point,
                                const btVector3& normal, float fraction, float maxDistance) {
    const ColliderEntry* e = EntryOf(object);
    if (!e) return std::nullopt;
    return RaycastHit{Ref<Collider>(e->collider), ToGlm(point), ToGlm(normal.normalized()),
                      fraction * maxDistance};
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction,
                                                float maxDistance, bool includeTriggers) const {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused too; a zero direction would divide by
    // zero below.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
    const glm::vec3 end = origin + direction / length * maxDistance;
    // Colliders and bodies added since the last step are not in the Bullet world yet, and moved
    // ones may have an outdated broadphase box; without these calls the ray could miss them.
    impl_->AddAwaitingStatics();
    impl_->AddAwaitingBodies();
    impl_->FlushStaleBoxes();
    ClosestRay ray(ToBt(origin), ToBt(end), includeTriggers);
    impl_->world.rayTest(ToBt(origin), ToBt(end), ray);
    if (!ray.hasHit()) return std::nullopt;
    return HitOf(ray.m_collisionObject, ray.m_hitPointWorld, ray.m_hitNormalWorld,
                 ray.m_closestHitFraction, maxDistance);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(glm::vec3 origin, float radius,
                                                   glm::vec3 direction, float maxDistance,
                                                   bool includeTriggers) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !(radius > 0.0f)) return std::nullopt;
    const glm::vec3 end = origin + direction / length * maxDistance;
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(end));
    impl_->AddAwaitingStatics();
    impl_->AddAwaitingBodies();
    impl_->FlushStaleBoxes();
    ClosestSweep sweep(from.getOrigin(), to.getOrigin(), includeTriggers);
    impl_->world.convexSweepTest(&sphere, from, to, sweep);
    if (!sweep.hasHit()) return std::nullopt;
    // The distance is how far the sphere's center travels, not how far away the touched point is:
    // a sphere of radius 0.5 cast straight at a wall 10 away reports about 9.5.
    return HitOf(sweep.m_hitCollisionObject, sweep.m_hitPointWorld, sweep.m_hitNormalWorld,
                 sweep.m_closestHitFraction, maxDistance);
}

}  // namespace engine
