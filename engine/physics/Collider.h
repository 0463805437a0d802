#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/mesh/MeshShape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderEntry;

// The physical form of a collider in its object's local space: a procedural shape (with the
// pivot conventions of MeshShape) placed at `center`. The object's scale applies on top.
struct ColliderForm {
    MeshShape shape;
    glm::vec3 center{0.0f};
};

// Base of every collider. A collider without a rigid body is static but follows its Transform;
// one below a Rigidbody moves with it. A trigger reports overlaps and pushes nothing. Disabled
// colliders and colliders of inactive objects take no part in the physics world.
class Collider : public Component {
    VOXA_COMPONENT(Collider, Component)

public:
    static void Describe(TypeBuilder<Collider>& type);
    Collider();  // out of line: the retained form is complete only there
    ~Collider() override;

    void OnEnable() override;
    void OnDisable() override;

    bool IsTrigger() const { return isTrigger_; }
    // May be switched at any time, also from a contact handler.
    void SetIsTrigger(bool trigger);

    // The nearest simulated Rigidbody on this object or one of its parents; null for a static
    // collider.
    Rigidbody* AttachedRigidbody() const;

    // The form to simulate; nullopt (with an error logged) when the collider cannot have one.
    virtual std::optional<ColliderForm> Form() const = 0;

    // True while the collider takes part in a physics world.
    bool IsSimulated() const { return entry_ != nullptr; }

protected:
    // Subclasses call it when the parameters behind Form() change.
    void FormChanged();

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;
    ColliderEntry* entry_ = nullptr;
    // Its entry of the last time it took part, with the Bullet form built then, kept while it is
    // out of the world (a pooled piece waiting to be spawned again), so that coming back costs
    // no rebuild and no memory.
    std::unique_ptr<ColliderEntry> retained_;
};

}  // namespace engine
