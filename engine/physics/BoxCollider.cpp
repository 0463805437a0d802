/*
 * Keeps a box's centre and size and offers them as a collider form.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/ComponentDefinition.h"

namespace engine {

VOXA_DEFINE_COMPONENT(BoxCollider)

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);
}

// The value is stored before FormChanged, so a Form() call made from there sees the new box.
void BoxCollider::SetCenter(glm::vec3 center) {
    center_ = center;
    FormChanged();
}

void BoxCollider::SetSize(glm::vec3 size) {
    size_ = size;
    FormChanged();
}

std::optional<ColliderForm> BoxCollider::Form() const {
    return ColliderForm{MeshShape::Box(size_), center_};
}

}  // namespace engine
