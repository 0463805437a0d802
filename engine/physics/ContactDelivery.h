#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <span>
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

// The new pairs of a step. Clearing keeps the entries, with their point lists' storage, for the
// next step's pairs to reuse.
class PendingContacts {
public:
    void Clear() { count_ = 0; }
    // A cleared entry at the end of the list.
    PendingContact& Add();
    std::span<const PendingContact> View() const { return {entries_.data(), count_}; }
    // Entries for `contacts` new pairs in one step, each with room for `points` points, made now.
    void Reserve(std::size_t contacts, std::size_t points);

private:
    std::vector<PendingContact> entries_;
    std::size_t count_ = 0;
};

// Reports each contact to both sides: OnTriggerEnter when it is a trigger contact, else
// OnCollisionEnter, to the components of each collider's object and of its rigid body's object.
// Every handle is checked again before each call, since any handler may change the scene. The
// lists a delivery needs are kept from one to the next.
class ContactDelivery {
public:
    ContactDelivery();
    void Deliver(std::span<const PendingContact> contacts);

private:
    // What one side's delivery works with; taken out while it runs, so that a delivery started
    // by a handler works with lists of its own.
    struct Scratch {
        std::vector<Ref<Component>> recipients;
        Collision collision;
    };
    void DeliverSide(Collider& self, Collider& other, const PendingContact& c, bool selfIsA);

    Scratch kept_;
};

}  // namespace engine
