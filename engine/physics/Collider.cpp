/*
 * Ties a collider's life to the physics world: enabling adds it, disabling or destroying removes
 * it, and changes in between are passed on only while world_ is set.
 */
#include "engine/physics/Collider.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

VOXA_DEFINE_COMPONENT(Collider)

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Field("isTrigger", &Collider::isTrigger_);
}

Collider::Collider() = default;

Collider::~Collider() {
    // The derived part is already destroyed here, so nothing reached from this call may use
    // Form().
    if (world_) world_->Remove(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(GetEngine())) world->Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    // Stored first, so that the world sees the new value when it is told.
    isTrigger_ = trigger;
    if (world_) world_->TriggerChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A simulated collider answers from its entry, where no body means static. Otherwise the
    // search climbs from this object through its parents, skipping rigid bodies that are not
    // active and enabled.
    if (entry_) return entry_->body ? entry_->body->rigidbody : nullptr;
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        for (const auto& c : t->Owner().Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->IsActiveAndEnabled())
                return rb;
    return nullptr;
}

void Collider::FormChanged() {
    if (world_) world_->FormChanged(*this);
}

}  // namespace engine
