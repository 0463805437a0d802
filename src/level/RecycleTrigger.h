#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// A trigger that gives every fog layer (tag "VFX_Fog") it meets back to the "Particles" pool.
// It rides above the ball's view, so the layers it meets are the ones the ball has passed.
class RecycleTrigger : public engine::Component {
    VOXA_COMPONENT(RecycleTrigger, engine::Component)

public:
    engine::Ref<engine::Transform> particlePool;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
