#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// One point where two colliders touch, seen from the side that receives it.
struct ContactPoint {
    glm::vec3 point{0.0f};
    // Unit normal pointing from the other collider towards this one: the way this side is pushed.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // Signed distance between the surfaces; negative while they overlap.
    float separation = 0.0f;
};

// What a component learns when its collider starts touching another solid collider.
struct Collision {
    Ref<Collider> collider;    // the other collider
    Ref<Rigidbody> rigidbody;  // the other collider's rigid body, null for a static collider
    std::vector<ContactPoint> contacts;
    // Velocity of this side minus the other side's, just before the contact.
    glm::vec3 relativeVelocity{0.0f};

    // The other collider's object, null once it is gone.
    SceneObject* Object() const;
};

}  // namespace engine
