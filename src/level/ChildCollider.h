#pragma once

#include "engine/core/Ref.h"
#include "level/VOXA_ItemObject.h"

// Sits on a collider object below a ground or a ground object and hands its contacts on: trigger
// contacts with the ball or an invisible boundary to its owner's component, collisions with the
// ball to the floor and to the owner's component.
class ChildCollider : public engine::Component {
    VOXA_COMPONENT(ChildCollider, engine::Component)

public:
    static void Describe(engine::TypeBuilder<ChildCollider>& type);

    engine::Ref<VOXA_ItemObject> parentScript;
    engine::Ref<VOXA_ItemObject> floorScript;

    // On a collider tagged "Ground": links the floor (its parent's parent) for the ball's smash.
    void GetFloorScript();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
