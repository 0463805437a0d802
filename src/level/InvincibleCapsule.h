#pragma once

#include "engine/core/Ref.h"
#include "level/VOXA_ItemObject.h"

namespace engine {
class Collider;
class ParticleSystem;
class Renderer;
class SceneObject;
class Transform;
}  // namespace engine

// The invincibility capsule: touched by the ball it bursts and, once the burst has played, goes
// back to "GroundObjs"; it comes out of the pool whole again. The ball itself reads the
// capsule's "Prop_Invincible" tag.
class InvincibleCapsule : public VOXA_ItemObject {
    VOXA_COMPONENT(InvincibleCapsule, VOXA_ItemObject)

public:
    static void Describe(engine::TypeBuilder<InvincibleCapsule>& type);

    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::SceneObject> textBox;
    engine::Ref<engine::Renderer> capsuleRenderer;
    engine::Ref<engine::Collider> capsuleCollider;
    engine::Ref<engine::Transform> poolParent;

    void OnCreate() override;
    void OnDisable() override;
    void OnChildTriggerEnter() override;

private:
    engine::Sequence LeaveAfterBurst();
};
