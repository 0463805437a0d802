/*
 * Redraws the brightness of its own object's light whenever ChangeIntensity is called; OnStart
 * must have found the light first.
 */
#include "presentation/RedLightFlicker.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"

VOXA_DEFINE_COMPONENT(RedLightFlicker)

void RedLightFlicker::Describe(engine::TypeBuilder<RedLightFlicker>& type) {
    type.Method("ChangeIntensity", &RedLightFlicker::ChangeIntensity);
}

void RedLightFlicker::OnStart() {
    m_PointLight = Owner().GetComponent<engine::Light>();
}

void RedLightFlicker::ChangeIntensity() {
    // Each draw is independent of the last, so brightness can jump from near 0 to near 3 in one
    // call.
    if (m_PointLight) m_PointLight->intensity = engine::Random::Global().Range(0.0f, kMaxIntensity);
}
