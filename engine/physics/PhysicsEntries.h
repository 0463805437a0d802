#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Object.h"
#include "engine/mesh/MeshShape.h"
#include "engine/physics/BulletShape.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
struct BodyEntry;

// What the physics world keeps for one simulated collider. A collider either gives its body its
// form (the body's "driver") or has a Bullet object of its own: static when it has no body, a
// follower moved by its Transform when it belongs to a body without being its driver.
struct ColliderEntry {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    ObjectId id;
    std::size_t slot = 0;  // index in the world's list
    MeshShape form;        // what `shape` was built from
    BulletShape shape;
    glm::vec3 center{0.0f};
    glm::vec3 scale{1.0f};
    bool trigger = false;
    BodyEntry* body = nullptr;
    bool drives = false;
    std::unique_ptr<btCollisionObject> own;
    std::uint64_t seenVersion = 0;
    bool aabbStale = false;                 // moved, broadphase box not yet updated
    bool awaitingWorld = false;             // static, joins the Bullet world before a step or query
    const Transform* parentSeen = nullptr;  // parent when the body was last looked up

    btCollisionObject* Object() const;
};

// What the physics world keeps for one simulated Rigidbody. The body takes its form from one of
// its colliders (its driver); the others follow it as kinematic objects of their own.
struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    std::size_t slot = 0;
    btEmptyShape empty;  // the form of a body without a driver: it falls but touches nothing
    std::unique_ptr<btRigidBody> body;
    ColliderEntry* driver = nullptr;
    bool inWorld = false;
    bool awaitingWorld = false;  // set up, joins the Bullet world before the next step or query
    std::uint64_t seenVersion = 0;
    btTransform before;                                     // placement when the last step began
    btTransform driverOffset = btTransform::getIdentity();  // driver placement in object space
    glm::vec3 velocityBefore{0.0f};
    bool formlessWarned = false;
};

inline btCollisionObject* ColliderEntry::Object() const {
    return drives ? static_cast<btCollisionObject*>(body->body.get()) : own.get();
}

}  // namespace engine
