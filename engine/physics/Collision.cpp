/*
 * Looks the collider up on every call, so a kept Collision stays usable.
 */
#include "engine/physics/Collision.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine {

SceneObject* Collision::Object() const {
    Collider* c = collider.Get();
    return c ? &c->Owner() : nullptr;
}

}  // namespace engine
