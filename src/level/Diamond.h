#pragma once

#include "engine/core/Ref.h"
#include "level/VOXA_ItemObject.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// A diamond on a ground: touched by the ball it vanishes, shows its pick-up effect for 0.7
// seconds and goes back to "GroundObjs".
class Diamond : public VOXA_ItemObject {
    VOXA_COMPONENT(Diamond, VOXA_ItemObject)

public:
    static void Describe(engine::TypeBuilder<Diamond>& type);
    static constexpr double kEffectSec = 0.7;

    engine::Ref<engine::SceneObject> modelHolder;
    engine::Ref<engine::SceneObject> acquireEffect;
    int diamondNum = 1;
    engine::Ref<engine::Transform> poolParent;

    void OnSpawn() override;
    void OnDespawn() override;
    void OnChildTriggerEnter() override;

private:
    engine::Sequence HideEffectAndLeave();
};
