#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

// Scene-wide physics settings: written into the physics world and the engine's fixed step when
// the component is created, and again by Apply().
class PhysicsSettings : public Component {
    VOXA_COMPONENT(PhysicsSettings, Component)

public:
    static void Describe(TypeBuilder<PhysicsSettings>& type);

    void OnCreate() override { Apply(); }
    void Apply();

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float fixedStepSec = 0.02f;
};

}  // namespace engine
