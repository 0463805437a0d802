/*
 * Runs the capsule's burst in two steps: a touch hides the shell and the text and starts the
 * particles, then a sequence despawns the object after their duration. The renderer's enabled
 * state doubles as the mark of a burst under way, and OnDisable shows the hidden parts again for
 * the next spawn.
 */
#include "level/InvincibleCapsule.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/pool/SpawnPools.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "level/LevelPools.h"

VOXA_DEFINE_COMPONENT(InvincibleCapsule)

void InvincibleCapsule::Describe(engine::TypeBuilder<InvincibleCapsule>& type) {
    type.Field("particle", &InvincibleCapsule::particle)
        .Field("textBox", &InvincibleCapsule::textBox)
        .Field("capsuleRenderer", &InvincibleCapsule::capsuleRenderer)
        .Field("capsuleCollider", &InvincibleCapsule::capsuleCollider);
}

void InvincibleCapsule::OnCreate() {
    if (engine::SpawnPool* pool = engine::SpawnPools::Find(LevelPools::kGroundObjs))
        poolParent = &pool->GetTransform();
}

void InvincibleCapsule::OnDisable() {
    if (capsuleRenderer) capsuleRenderer->SetEnabled(true);
    if (capsuleCollider) capsuleCollider->SetEnabled(true);
    if (textBox) textBox->SetActive(true);
}

void InvincibleCapsule::OnChildTriggerEnter() {
    // With no renderer there is no mark to test, so the capsule goes back at once, without a
    // burst.
    if (!capsuleRenderer) {
        LevelPools::Despawn(LevelPools::kGroundObjs, Owner());
        return;
    }
    // Burst once: the disabled collider takes no further contacts.
    if (!capsuleRenderer->IsEnabled()) return;
    capsuleRenderer->SetEnabled(false);
    if (capsuleCollider) capsuleCollider->SetEnabled(false);
    if (textBox) textBox->SetActive(false);
    if (particle) particle->Play();
    StartSequence(LeaveAfterBurst());
}

engine::Sequence InvincibleCapsule::LeaveAfterBurst() {
    // Without particles the wait is zero seconds.
    co_await engine::WaitSeconds(particle ? particle->Duration() : 0.0f);
    LevelPools::Despawn(LevelPools::kGroundObjs, Owner());
}
