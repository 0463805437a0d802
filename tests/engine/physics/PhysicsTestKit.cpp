/*
 * Builds the balls, boxes and rings that physics tests place in a world, and gives each a
 * ContactLog so a test can count what it touched. The two enter handlers append to one list in
 * order of arrival, and the counters scan that list afresh on every call. Nothing here clears it,
 * so counts run over the object's whole life.
 */
#include "tests/engine/physics/PhysicsTestKit.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace voxa::test {

void ContactLog::OnTriggerEnter(engine::Collider& other) {
    // The entry goes in before the hook runs, so a hook that destroys or disables the other side
    // still leaves the contact counted, under a copied name.
    entries.push_back({other.Owner().Name(), true, {}});
    if (onTrigger) onTrigger(other);
}

void ContactLog::OnCollisionEnter(const engine::Collision& collision) {
    // With no object on the other side the contact is stored under an empty name, so Collisions()
    // still counts it.
    engine::SceneObject* other = collision.Object();
    entries.push_back({other ? other->Name() : "", false, collision});
    if (onCollision) onCollision(collision);
}

int ContactLog::Collisions() const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.trigger; }));
}

int ContactLog::Triggers() const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.trigger; }));
}

// Adds up triggers and collisions, matching by exact name: a second object with the same name
// raises the same count.
int ContactLog::With(const std::string& otherName) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&](const Entry& e) { return e.other == otherName; }));
}

void Spinner::OnUpdate() {
    // Scaled by frame time, so 30 degrees per second at 60 Hz turns 0.5 degrees a frame.
    const float step = degreesPerSec * static_cast<float>(GetEngine()->GetTime().deltaTime);
    GetTransform().Rotate({0.0f, step, 0.0f});
}

engine::SceneObject& MakeBall(const std::string& name, const BallSpec& ballSetup) {
    engine::SceneObject& ball = engine::SceneObject::Create(name);
    ball.GetTransform().SetPosition(ballSetup.position);
    auto& sphere = ball.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(ballSetup.radius);
    sphere.SetIsTrigger(ballSetup.trigger);
    auto& body = ball.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(ballSetup.kinematic);
    body.SetUseGravity(ballSetup.gravity);
    body.SetVelocity(ballSetup.velocity);
    ball.AddComponent<ContactLog>();
    return ball;
}

engine::SceneObject& MakeBox(const std::string& name, glm::vec3 position, glm::vec3 size,
                             bool trigger, engine::Transform* parent) {
    // No Rigidbody is added, so the box is static unless a parent carries one.
    engine::SceneObject& box = engine::SceneObject::Create(name, parent);
    box.GetTransform().SetPosition(position);
    auto& collider = box.AddComponent<engine::BoxCollider>();
    collider.SetSize(size);
    collider.SetIsTrigger(trigger);
    box.AddComponent<ContactLog>();
    return box;
}

engine::SceneObject& MakeRing(const std::string& name, const engine::MeshShape& shape,
                              engine::Transform* parent) {
    engine::SceneObject& ring = engine::SceneObject::Create(name, parent);
    ring.SetActive(false);  // the collider reads the filter's shape when it enters the world
    ring.AddComponent<engine::MeshFilter>().shape = shape;
    ring.AddComponent<engine::MeshCollider>();
    ring.AddComponent<ContactLog>();
    ring.SetActive(true);
    return ring;
}

engine::MeshShape RingArc(float arcDegrees, float inner, float outer, float thickness) {
    return engine::MeshShape::RingArc(arcDegrees, inner, outer, thickness);
}

ContactLog& Log(engine::SceneObject& o) {
    return *o.GetComponent<ContactLog>();
}

// Needs an object with a Rigidbody, such as one from MakeBall; MakeBox and MakeRing add none.
engine::Rigidbody& Body(engine::SceneObject& o) {
    return *o.GetComponent<engine::Rigidbody>();
}

}  // namespace voxa::test
