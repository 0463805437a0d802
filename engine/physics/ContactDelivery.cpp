#include "engine/physics/ContactDelivery.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// True while a collider may still take part in a contact being delivered.
bool Live(const Collider* c) {
    return c && c->IsSimulated() && c->IsActiveAndEnabled() && !c->Owner().IsPendingDestroy();
}

void GatherRecipients(const Collider& self, std::vector<Ref<Component>>& out) {
    out.clear();
    for (const auto& c : self.Owner().Components())
        out.emplace_back(c.get());
    if (Rigidbody* rb = self.AttachedRigidbody(); rb && &rb->Owner() != &self.Owner())
        for (const auto& c : rb->Owner().Components())
            out.emplace_back(c.get());
}

void SeeCollision(Collider& other, const PendingContact& c, bool selfIsA, Collision& collision) {
    collision.collider = Ref<Collider>(other);
    collision.rigidbody = Ref<Rigidbody>(other.AttachedRigidbody());
    collision.contacts.assign(c.points.begin(), c.points.end());
    if (!selfIsA)
        for (ContactPoint& p : collision.contacts)
            p.normal = -p.normal;
    collision.relativeVelocity = selfIsA ? c.velocityA - c.velocityB : c.velocityB - c.velocityA;
}

}  // namespace

PendingContact& PendingContacts::Add() {
    if (count_ == entries_.size()) entries_.emplace_back();
    PendingContact& c = entries_[count_++];
    c.points.clear();
    return c;
}

void PendingContacts::Reserve(std::size_t contacts, std::size_t points) {
    entries_.reserve(contacts);
    while (entries_.size() < contacts)
        entries_.emplace_back().points.reserve(points);
}

ContactDelivery::ContactDelivery() {
    // Several manifolds' points (a ball on the pieces of a compound ground), and the components
    // of a few objects: a landing on a new kind of shape does not grow the lists.
    kept_.collision.contacts.reserve(16);
    kept_.recipients.reserve(32);
}

void ContactDelivery::DeliverSide(Collider& self, Collider& other, const PendingContact& c,
                                  bool selfIsA) {
    const Ref<Collider> selfRef(self), otherRef(other);
    Scratch scratch = std::move(kept_);
    GatherRecipients(self, scratch.recipients);
    if (!c.trigger) SeeCollision(other, c, selfIsA, scratch.collision);
    const Collision& collision = scratch.collision;
    for (const Ref<Component>& ref : scratch.recipients) {
        // Every call may have destroyed, deactivated or disabled either side.
        if (!Live(selfRef.Get()) || !Live(otherRef.Get())) break;
        Component* recipient = ref.Get();
        if (!recipient || !recipient->IsActiveAndEnabled()) continue;
        if (c.trigger)
            recipient->OnTriggerEnter(other);
        else
            recipient->OnCollisionEnter(collision);
    }
    kept_ = std::move(scratch);
}

void ContactDelivery::Deliver(std::span<const PendingContact> contacts) {
    for (const PendingContact& c : contacts) {
        Collider* a = c.a.Get();
        Collider* b = c.b.Get();
        if (!Live(a) || !Live(b)) continue;
        // A handler switched a trigger flag since the contact was seen: the contact did not
        // happen the way it would be reported.
        if ((a->IsTrigger() || b->IsTrigger()) != c.trigger) continue;
        DeliverSide(*a, *b, c, true);
        a = c.a.Get();
        b = c.b.Get();
        if (!Live(a) || !Live(b)) continue;
        DeliverSide(*b, *a, c, false);
    }
}

}  // namespace engine
