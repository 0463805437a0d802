/*
 * Animates one score popup: OnEnable resets it and starts a timer sequence, OnUpdate derives the
 * scale from the accumulated time, and the sequence finally deactivates the object.
 */
#include "presentation/scoreTxtCtrl.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

VOXA_DEFINE_COMPONENT(scoreTxtCtrl)

void scoreTxtCtrl::Describe(engine::TypeBuilder<scoreTxtCtrl>& type) {
    type.Field("speed", &scoreTxtCtrl::speed).Field("scaleSpeed", &scoreTxtCtrl::scaleSpeed);
}

void scoreTxtCtrl::OnEnable() {
    total = 0.0f;
    GetTransform().SetLocalScale(glm::vec3(0.0f));
    StartSequence(HideAfterLife());
}

engine::Sequence scoreTxtCtrl::HideAfterLife() {
    co_await engine::WaitSeconds(kLifeSec);
    Owner().SetActive(false);
}

void scoreTxtCtrl::OnUpdate() {
    const engine::Engine* engine = GetEngine();
    const float frameSec = engine ? static_cast<float>(engine->GetTime().deltaTime) : 0.0f;
    total += frameSec;
    // With the default scaleSpeed of 3 the scale reaches about 1.5 by the end of the half-second
    // life.
    const float scale = scaleSpeed * total;
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale({scale, scale, 0.0f});
    transform.Translate(transform.Up() * (speed * frameSec), true);
}
