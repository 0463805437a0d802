#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsEntries.h"

namespace engine {

// Filter groups of our own: Bullet's defaults never pair kinematic with static objects, but a
// kinematic ball landing on a static ground must still be reported.
constexpr int kStaticGroup = 1 << 6;
constexpr int kBodyGroup = 1 << 7;
constexpr int kAllGroups = kStaticGroup | kBodyGroup;

inline ColliderEntry* EntryOf(const btCollisionObject* o) {
    return o ? static_cast<ColliderEntry*>(o->getUserPointer()) : nullptr;
}

inline ColliderEntry* EntryOf(const btBroadphaseProxy* proxy) {
    return EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

inline bool SameBody(const ColliderEntry* a, const ColliderEntry* b) {
    return a && b && a->body && a->body == b->body;
}

// Pairs objects by our groups and keeps a body's own colliders apart.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Whether a raycast or sphere cast may stop at the proxy's collider.
bool WantsQueryHit(const btBroadphaseProxy* proxy, bool includeTriggers);

}  // namespace engine
