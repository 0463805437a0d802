#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`; a non-uniform scale takes its largest axis.
class SphereCollider : public Collider {
    VOXA_COMPONENT(SphereCollider, Collider)

public:
    static void Describe(TypeBuilder<SphereCollider>& type);

    glm::vec3 Center() const { return center_; }
    void SetCenter(glm::vec3 center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    std::optional<ColliderForm> Form() const override;

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace engine
