#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1 };

// A light for the "Lit" shader. A directional light shines along its object's forward axis
// (+Z) everywhere; a point light shines from its object's position and fades out at `range`.
// Data fields: type (0 directional, 1 point), color, intensity, range.
class Light : public Component {
    VOXA_COMPONENT(Light, Component)

public:
    static void Describe(TypeBuilder<Light>& type);

    LightType type = LightType::Directional;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
};

}  // namespace engine
