#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "level/VOXA_ItemObject.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class AnimResetter;

// One ground segment of a floor. Its direct children are the object slots followed by the model;
// breaking it throws its debris, sends what stands on its slots back to "GroundObjs" and itself
// back to "Grounds".
class Ground : public VOXA_ItemObject {
    VOXA_COMPONENT(Ground, VOXA_ItemObject)

public:
    static void Describe(engine::TypeBuilder<Ground>& type);

    engine::Ref<AnimResetter> breakAnimation;
    engine::Ref<engine::Transform> modelTransform;
    engine::Ref<engine::SceneObject> vfxHolder;
    engine::Ref<engine::Transform> poolParent;
    std::vector<engine::Ref<engine::Transform>> groundSlots;
    std::string eventID;

    void OnCreate() override;
    void OnSpawn() override;
    void OnDespawn() override;
    // The ball entering the ground's own trigger raises the ground's event, if it has one.
    void OnTriggerEnter(engine::Collider& other) override;

    void BreakGround();
    // What was stuck to the ground's effect holder leaves it, switched off.
    void ReleaseStuckEffects();
    // Stores the event that the ball's entry into this ground raises, and logs it.
    void SetEventID(const std::string& iD);

private:
    // The holder under the model that effects stuck to the ground hang from.
    void MakeVfxHolder(engine::Transform& model);
};
