#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace engine {

// A new pair waiting for delivery; everything is copied, since handlers may remove objects.
struct PendingContact {
    Ref<Collider> a, b;
    bool trigger;
    std::vector<ContactPoint> points;  // seen from a: normals point from b towards a
    glm::vec3 velocityA, velocityB;
};

// Reports each contact to both sides: OnTriggerEnter when it is a trigger contact, else
// OnCollisionEnter, to the components of each collider's object and of its rigid body's object.
// Every handle is checked again before each call, since any handler may change the scene.
void DeliverContacts(const std::vector<PendingContact>& contacts);

}  // namespace engine
