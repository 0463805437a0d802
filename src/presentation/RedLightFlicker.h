#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
}

// Gives the light of its own object a new random brightness, from 0 to 3, each time it is asked.
class RedLightFlicker : public engine::Component {
    VOXA_COMPONENT(RedLightFlicker, engine::Component)

public:
    static void Describe(engine::TypeBuilder<RedLightFlicker>& type);
    static constexpr float kMaxIntensity = 3.0f;

    engine::Ref<engine::Light> m_PointLight;

    void OnStart() override;
    void ChangeIntensity();
};
