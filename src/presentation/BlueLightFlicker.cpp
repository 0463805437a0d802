/*
 * Sets the light on its own object to a random brightness at each ChangeIntensity call, through
 * the reference that OnStart looks up once.
 */
#include "presentation/BlueLightFlicker.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"

VOXA_DEFINE_COMPONENT(BlueLightFlicker)

void BlueLightFlicker::Describe(engine::TypeBuilder<BlueLightFlicker>& type) {
    type.Method("ChangeIntensity", &BlueLightFlicker::ChangeIntensity);
}

void BlueLightFlicker::OnStart() {
    m_PointLight = Owner().GetComponent<engine::Light>();
}

void BlueLightFlicker::ChangeIntensity() {
    // When OnStart found no light, the call does nothing.
    if (m_PointLight) m_PointLight->intensity = engine::Random::Global().Range(0.0f, kMaxIntensity);
}
