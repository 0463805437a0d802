/*
 * Declares a box collider whose setters announce each change and whose form is made on request.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of full extents `size` around `center`.
class BoxCollider : public Collider {
    VOXA_COMPONENT(BoxCollider, Collider)

public:
    static void Describe(TypeBuilder<BoxCollider>& type);

    glm::vec3 Center() const { return center_; }
    void SetCenter(glm::vec3 center);
    glm::vec3 Size() const { return size_; }
    void SetSize(glm::vec3 size);

    // Always holds a value, even for a size of zero.
    std::optional<ColliderForm> Form() const override;

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace engine
