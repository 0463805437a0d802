#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

// Scene-wide lighting and fog for the lit and unlit shaders. The renderer takes the first active
// one it finds in the loaded scenes; without one there is no fog and the default ambient light.
// Fog is linear in the distance from the camera: none before fogStartDistance, all fog colour
// from fogEndDistance on.
// Data fields: fog, fogColor, fogStartDistance, fogEndDistance, ambientLight.
class RenderSettings : public Component {
    VOXA_COMPONENT(RenderSettings, Component)

public:
    static void Describe(TypeBuilder<RenderSettings>& type);

    static constexpr glm::vec4 kDefaultAmbient{0.35f, 0.35f, 0.38f, 1.0f};

    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    glm::vec4 ambientLight = kDefaultAmbient;
};

}  // namespace engine
