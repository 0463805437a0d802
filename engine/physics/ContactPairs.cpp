/*
 * Reduces the touches of a step to pairs of colliders and finds the pairs that just began.
 * CollectManifoldTouches appends Bullet's contacts to a list that may also hold swept hits; Update
 * sorts it, groups it by pair and compares each group with touching_, the sorted result of the
 * previous step. Touches only borrow their entries and manifolds, so Update must run before either
 * can change.
 */
#include "engine/physics/ContactPairs.h"

#include <algorithm>
#include <limits>
#include <span>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsFilter.h"

namespace engine {
namespace {

// The trigger flag is ignored, so contacts of both kinds match.
bool Involves(const PairKey& k, ObjectId id) {
    const std::uint64_t p = Pack(id);
    return k.lo == p || k.hi == p;
}

// The velocity recorded as velocityBefore, or zero for a static collider.
glm::vec3 BodyVelocity(const ColliderEntry& e) {
    return e.body ? e.body->velocityBefore : glm::vec3(0.0f);
}

void AddPoints(const Touch& t, std::vector<ContactPoint>& out, bool closeOnly) {
    // A swept hit has no manifold: it adds exactly one point, with separation 0, and closeOnly
    // does not apply.
    if (!t.manifold) {
        out.push_back(ContactPoint{ToGlm(t.point), ToGlm(t.normal), 0.0f});
        return;
    }
    for (int p = 0; p < t.manifold->getNumContacts(); ++p) {
        const btManifoldPoint& cp = t.manifold->getContactPoint(p);
        // Bullet also keeps points whose surfaces are still apart; those beyond kTouchDistance are
        // not reported.
        if (closeOnly && cp.getDistance() > kTouchDistance) continue;
        // Bullet's normal points from body 1 towards body 0.
        const btVector3 normal = t.aIsBody0 ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        const btVector3 mid = (cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f;
        out.push_back(ContactPoint{ToGlm(mid), ToGlm(normal), cp.getDistance()});
    }
}

// Deepest first: the point that matters most for the receiver. Points of equal depth keep their
// order. An insertion sort: a pair has a handful of points, and it needs no buffer.
void SortDeepestFirst(std::vector<ContactPoint>& points) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        // A copy, because the shift below overwrites its slot. Separations 0, -0.02, -0.01 end up
        // as -0.02, -0.01, 0.
        const ContactPoint p = points[i];
        std::size_t j = i;
        // The strict comparison is what keeps points of equal depth in order.
        for (; j > 0 && p.separation < points[j - 1].separation; --j)
            points[j] = points[j - 1];
        points[j] = p;
    }
}

// The contact of a pair that just began touching, from all of its touches in the step.
void NewContact(std::span<const Touch> group, PendingContact& c) {
    // Any touch of the group would do: they share a key, and `a` is the collider with the smaller
    // id in each.
    const Touch& first = group.front();
    c.a = Ref<Collider>(first.a->collider);
    c.b = Ref<Collider>(first.b->collider);
    c.trigger = first.a->trigger || first.b->trigger;
    c.velocityA = BodyVelocity(*first.a);
    c.velocityB = BodyVelocity(*first.b);
    for (const Touch& t : group)
        AddPoints(t, c.points, true);
    SortDeepestFirst(c.points);
}

// The touches from `begin` on that share its pair.
std::span<const Touch> PairGroup(const std::vector<Touch>& touches, std::size_t begin) {
    // Relies on touches being sorted by key. With `begin` inside the list the group holds at least
    // one touch, so Update's loop advances.
    std::size_t end = begin;
    while (end < touches.size() && touches[end].key == touches[begin].key)
        ++end;
    return {touches.data() + begin, end - begin};
}

float MinDistance(std::span<const Touch> group) {
    float minDistance = std::numeric_limits<float>::infinity();
    for (const Touch& t : group)
        minDistance = std::min(minDistance, t.minDistance);
    return minDistance;
}

}  // namespace

void CollectManifoldTouches(btDispatcher& dispatcher, std::vector<Touch>& touches) {
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // A manifold can outlast its points while the two bounding boxes still overlap.
        if (points == 0) continue;
        ColliderEntry* e0 = EntryOf(m->getBody0());
        ColliderEntry* e1 = EntryOf(m->getBody1());
        if (!e0 || !e1 || (!e0->body && !e1->body)) continue;
        float minDistance = std::numeric_limits<float>::infinity();
        for (int p = 0; p < points; ++p)
            minDistance = std::min(minDistance, m->getContactPoint(p).getDistance());
        // The order by id is independent of Bullet's body order, which may differ between
        // manifolds; aIsBody0 records it so that AddPoints can turn the normal towards `a`.
        const bool first0 = Pack(e0->id) < Pack(e1->id);
        touches.push_back(Touch{.key = KeyOf(*e0, *e1),
                                .a = first0 ? e0 : e1,
                                .b = first0 ? e1 : e0,
                                .minDistance = minDistance,
                                .manifold = m,
                                .aIsBody0 = first0});
    }
}

// Starting needs a close point, staying needs only some touch. A pair first seen at 0.03 is not
// touching; at 0.005 it is new; back at 0.03 it still touches; with no touch left it drops out,
// and coming close again makes it new.
void ContactPairs::Update(std::vector<Touch>& touches, PendingContacts& fresh) {
    std::sort(touches.begin(), touches.end(),
              [](const Touch& x, const Touch& y) { return x.key < y.key; });
    fresh.Clear();
    now_.clear();
    for (std::size_t i = 0; i < touches.size();) {
        const std::span<const Touch> group = PairGroup(touches, i);
        const PairKey& key = group.front().key;
        // Works because touching_ is sorted: groups are visited in key order, so now_ is filled in
        // that order before the swap.
        const bool was = std::binary_search(touching_.begin(), touching_.end(), key);
        if (MinDistance(group) <= kTouchDistance || was) {
            now_.push_back(key);
            if (!was) NewContact(group, fresh.Add());
        }
        i += group.size();
    }
    // Swapping keeps the storage of both lists; the old pairs left in now_ are cleared by the next
    // Update.
    std::swap(touching_, now_);
}

void ContactPairs::Reserve(std::size_t pairs) {
    // Both lists need the room, since they trade places on every Update.
    touching_.reserve(pairs);
    now_.reserve(pairs);
}

void ContactPairs::Forget(ObjectId id) {
    // Removing entries keeps the order of the rest, as the binary search in Update requires.
    std::erase_if(touching_, [id](const PairKey& k) { return Involves(k, id); });
}

}  // namespace engine
