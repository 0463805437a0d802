/*
 * Passes physics contacts from a collider object to item components above it. Triggers go to
 * parentScript alone; a collision with the ball goes to floorScript first and then to
 * parentScript. The first link is a described field, but within this code only GetFloorScript
 * fills the second, so it has to run before a collision for the floor to be told.
 */
#include "level/ChildCollider.h"

#include <spdlog/spdlog.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

VOXA_DEFINE_COMPONENT(ChildCollider)

void ChildCollider::Describe(engine::TypeBuilder<ChildCollider>& type) {
    type.Field("parentScript", &ChildCollider::parentScript);
}

void ChildCollider::GetFloorScript() {
    if (!Owner().CompareTag("Ground")) return;
    const engine::Transform* parent = GetTransform().Parent();
    const engine::Transform* floor = parent ? parent->Parent() : nullptr;
    VOXA_ItemObject* script = floor ? floor->Owner().GetComponent<VOXA_ItemObject>() : nullptr;
    if (!script) spdlog::warn("{} finds no floor component on its grandparent", Owner().Name());
    // Assigned even when the lookup failed, so a repeated call drops an older link rather than
    // keeping it.
    floorScript = script;
}

void ChildCollider::OnTriggerEnter(engine::Collider& other) {
    const engine::SceneObject& o = other.Owner();
    if (!o.CompareTag("InvisibleBoundary") && !o.CompareTag("Player")) return;
    if (VOXA_ItemObject* script = parentScript.Get()) script->OnChildTriggerEnter();
}

void ChildCollider::OnCollisionEnter(const engine::Collision& collision) {
    const engine::SceneObject* o = collision.Object();
    // A collision may carry no object; it is ignored like one with anything but the ball.
    if (!o || !o->CompareTag("Player")) return;
    if (VOXA_ItemObject* floor = floorScript.Get())
        floor->OnChildCollisionEnter();
    else if (Owner().CompareTag("Ground"))  // the finish floor neither breaks nor is smashed
        spdlog::warn("{}: the floor component is missing", Owner().Name());
    if (VOXA_ItemObject* script = parentScript.Get())
        script->OnChildCollisionEnter();
    else
        spdlog::warn("{}: the ground component is missing", Owner().Name());
}
