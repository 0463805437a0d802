#pragma once

#include "engine/core/Ref.h"
#include "level/VOXA_ItemObject.h"

namespace engine {
class Transform;
}

// The second ball of the story level, waiting on a lower floor. Touched by the player's ball it
// leaves its ground at once.
class GirlBall : public VOXA_ItemObject {
    VOXA_COMPONENT(GirlBall, VOXA_ItemObject)

public:
    engine::Ref<engine::Transform> poolParent;

    void OnCreate() override;
    void OnChildTriggerEnter() override;
};
