/*
 * Decides which collider pairs Bullet may test and which colliders a query may hit.
 */
#include "engine/physics/PhysicsFilter.h"

namespace engine {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Both directions must agree: two statics fail, as group 64 is not in mask 128.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    // A body's own colliders never touch each other.
    return !SameBody(EntryOf(a), EntryOf(b));
}

bool WantsQueryHit(const btBroadphaseProxy* proxy, bool includeTriggers) {
    const ColliderEntry* e = EntryOf(proxy);
    return e && (includeTriggers || !e->trigger);
}

}  // namespace engine
