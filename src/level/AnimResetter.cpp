#include "level/AnimResetter.h"

#include "data/VOXA_DataManager.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/render/MeshRenderer.h"

VOXA_DEFINE_COMPONENT(AnimResetter)

void AnimResetter::OnCreate() {
    breakAnimation = Owner().GetComponent<engine::Animation>();
    // Bound while the level is built, not in the frame the ground breaks.
    if (engine::Animation* animation = breakAnimation.Get()) animation->PrepareDefaultClip();
    debrisRenderers.clear();
    for (engine::Transform* child : GetTransform().Children())
        if (auto* renderer = child->Owner().GetComponent<engine::MeshRenderer>())
            debrisRenderers.emplace_back(renderer);
    parentTransform = GetTransform().Parent();
    // Made and dropped unbegun, only to learn the size of its frame.
    if (resetFrameBytes == 0) resetFrameBytes = ResetAfterClip().FrameBytes();
    Owner().SetActive(false);
}

void AnimResetter::PlayAnimation() {
    GetTransform().SetParent(nullptr, true);
    if (engine::Animation* animation = breakAnimation.Get()) animation->Play();
    StartSequence(ResetAfterClip());
}

void AnimResetter::ChangeDebrisMat(GroundMatType type) {
    VOXA_DataManager* data = VOXA_DataManager::Instance();
    if (!data) return;
    const auto& material =
        type == GroundMatType::PlayerBallMat ? data->PlayerBallMat : data->CurrentDebrisMat;
    // Without a material of the current look the debris keeps the one it has.
    if (!material) return;
    for (const auto& renderer : debrisRenderers)
        if (renderer) renderer->sharedMaterial = material;
}

engine::Sequence AnimResetter::ResetAfterClip() {
    engine::Animation* animation = breakAnimation.Get();
    co_await engine::WaitSeconds(animation ? animation->Length() : 0.0f);
    if (animation) animation->Stop();
    engine::Transform* parent = parentTransform.Get();
    if (!parent) {
        // The ground went down with its level while the pieces flew.
        engine::Destroy(Owner());
        co_return;
    }
    GetTransform().SetParent(parent, false);
    GetTransform().SetLocalPosition(glm::vec3(0.0f));
    GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ChangeDebrisMat(GroundMatType::NormalMat);
    Owner().SetActive(false);
}
