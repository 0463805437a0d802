#include "engine/physics/ContactPairs.h"

#include <algorithm>
#include <limits>
#include <span>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsFilter.h"

namespace engine {
namespace {

bool Involves(const PairKey& k, ObjectId id) {
    const std::uint64_t p = Pack(id);
    return k.lo == p || k.hi == p;
}

glm::vec3 BodyVelocity(const ColliderEntry& e) {
    return e.body ? e.body->velocityBefore : glm::vec3(0.0f);
}

void AddPoints(const Touch& t, std::vector<ContactPoint>& out, bool closeOnly) {
    if (!t.manifold) {
        out.push_back(ContactPoint{ToGlm(t.point), ToGlm(t.normal), 0.0f});
        return;
    }
    for (int p = 0; p < t.manifold->getNumContacts(); ++p) {
        const btManifoldPoint& cp = t.manifold->getContactPoint(p);
        if (closeOnly && cp.getDistance() > kTouchDistance) continue;
        // Bullet's normal points from body 1 towards body 0.
        const btVector3 normal = t.aIsBody0 ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        const btVector3 mid = (cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f;
        out.push_back(ContactPoint{ToGlm(mid), ToGlm(normal), cp.getDistance()});
    }
}

// The contact of a pair that just began touching, from all of its touches in the step.
PendingContact NewContact(std::span<const Touch> group) {
    const Touch& first = group.front();
    PendingContact c{Ref<Collider>(first.a->collider),
                     Ref<Collider>(first.b->collider),
                     first.a->trigger || first.b->trigger,
                     {},
                     BodyVelocity(*first.a),
                     BodyVelocity(*first.b)};
    for (const Touch& t : group)
        AddPoints(t, c.points, true);
    // Deepest first: the point that matters most for the receiver.
    std::stable_sort(
        c.points.begin(), c.points.end(),
        [](const ContactPoint& x, const ContactPoint& y) { return x.separation < y.separation; });
    return c;
}

// The touches from `begin` on that share its pair.
std::span<const Touch> PairGroup(const std::vector<Touch>& touches, std::size_t begin) {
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
        if (points == 0) continue;
        ColliderEntry* e0 = EntryOf(m->getBody0());
        ColliderEntry* e1 = EntryOf(m->getBody1());
        if (!e0 || !e1 || (!e0->body && !e1->body)) continue;
        float minDistance = std::numeric_limits<float>::infinity();
        for (int p = 0; p < points; ++p)
            minDistance = std::min(minDistance, m->getContactPoint(p).getDistance());
        const bool first0 = Pack(e0->id) < Pack(e1->id);
        touches.push_back(Touch{.key = KeyOf(*e0, *e1),
                                .a = first0 ? e0 : e1,
                                .b = first0 ? e1 : e0,
                                .minDistance = minDistance,
                                .manifold = m,
                                .aIsBody0 = first0});
    }
}

std::vector<PendingContact> ContactPairs::Update(std::vector<Touch> touches) {
    std::sort(touches.begin(), touches.end(),
              [](const Touch& x, const Touch& y) { return x.key < y.key; });
    std::vector<PairKey> now;
    std::vector<PendingContact> fresh;
    for (std::size_t i = 0; i < touches.size();) {
        const std::span<const Touch> group = PairGroup(touches, i);
        const PairKey& key = group.front().key;
        const bool was = std::binary_search(touching_.begin(), touching_.end(), key);
        if (MinDistance(group) <= kTouchDistance || was) {
            now.push_back(key);
            if (!was) fresh.push_back(NewContact(group));
        }
        i += group.size();
    }
    touching_ = std::move(now);
    return fresh;
}

void ContactPairs::Forget(ObjectId id) {
    std::erase_if(touching_, [id](const PairKey& k) { return Involves(k, id); });
}

}  // namespace engine
