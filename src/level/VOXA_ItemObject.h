#pragma once

#include "engine/core/Component.h"

// Base of the floor, ground and ground-object components. Contacts reach them through the
// ChildCollider of their collider objects; each reaction does nothing unless overridden.
class VOXA_ItemObject : public engine::Component {
    VOXA_COMPONENT(VOXA_ItemObject, engine::Component)

public:
    virtual void MoveInGround() {}
    // The ball or an invisible boundary touched one of the object's triggers.
    virtual void OnChildTriggerEnter() {}
    // The ball collided with one of the object's solid colliders.
    virtual void OnChildCollisionEnter() {}
};
