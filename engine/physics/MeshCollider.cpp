/*
 * Gives the physics world the MeshFilter's shape, centered on the object; without a filter it logs
 * an error and returns nothing, and PhysicsWorld::Add then leaves the collider out.
 */
#include "engine/physics/MeshCollider.h"

#include <spdlog/spdlog.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/mesh/MeshFilter.h"

namespace engine {

VOXA_DEFINE_COMPONENT(MeshCollider)

std::optional<ColliderForm> MeshCollider::Form() const {
    const MeshFilter* filter = Owner().GetComponent<MeshFilter>();
    if (!filter) {
        spdlog::error("Physics: the MeshCollider of '{}' has no MeshFilter to take its form from",
                      Owner().Name());
        return std::nullopt;
    }
    return ColliderForm{filter->shape, glm::vec3(0.0f)};
}

}  // namespace engine
