/*
 * Supplies a sphere's form to the collider base from a center and radius; both setters store the
 * value first, then call FormChanged, so that Form already gives the new sphere.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/ComponentDefinition.h"

namespace engine {

VOXA_DEFINE_COMPONENT(SphereCollider)

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Field("center", &SphereCollider::center_).Field("radius", &SphereCollider::radius_);
}

void SphereCollider::SetCenter(glm::vec3 center) {
    center_ = center;
    FormChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    FormChanged();
}

std::optional<ColliderForm> SphereCollider::Form() const {
    return ColliderForm{MeshShape::Sphere(radius_), center_};
}

}  // namespace engine
