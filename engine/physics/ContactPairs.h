#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/ContactDelivery.h"
#include "engine/physics/PhysicsEntries.h"

namespace engine {

// A pair starts touching when a contact point comes this close (resting contacts hover around
// zero); it stays touching while Bullet keeps any contact point for it.
constexpr float kTouchDistance = 0.01f;

inline std::uint64_t Pack(ObjectId id) {
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// An unordered pair of colliders, smaller id first, and the kind of their contact. A collider
// whose trigger flag changes while it touches another starts a contact of the other kind: a ball
// made solid inside a ground lands on it, as one made a trigger on a ground passes into it.
struct PairKey {
    std::uint64_t lo = 0, hi = 0;
    bool trigger = false;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

inline PairKey KeyOf(const ColliderEntry& a, const ColliderEntry& b) {
    const std::uint64_t x = Pack(a.id), y = Pack(b.id);
    const bool trigger = a.trigger || b.trigger;
    return x < y ? PairKey{x, y, trigger} : PairKey{y, x, trigger};
}

// One contact seen in this step, before the pairs are merged.
struct Touch {
    PairKey key;
    ColliderEntry* a = nullptr;  // the collider with the smaller id
    ColliderEntry* b = nullptr;
    float minDistance = 0.0f;
    const btPersistentManifold* manifold = nullptr;  // null for a swept hit
    bool aIsBody0 = true;                            // which manifold body `a` is
    // A swept hit's point, and its normal from b towards a; unused for a manifold.
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
};

// Every contact manifold with points between colliders of which at least one has a body.
void CollectManifoldTouches(btDispatcher& dispatcher, std::vector<Touch>& touches);

// The pairs touching after the last step, and which of this step's pairs are new.
class ContactPairs {
public:
    // Merges this step's touches (sorting them by pair) into pairs, remembers them as touching
    // and puts the pairs that were not touching before into `fresh`, cleared first.
    void Update(std::vector<Touch>& touches, PendingContacts& fresh);
    // A collider left the world: a later return is a new contact.
    void Forget(ObjectId id);
    void Clear() { touching_.clear(); }
    // Room for `pairs` pairs touching at once, taken now.
    void Reserve(std::size_t pairs);

private:
    std::vector<PairKey> touching_;  // sorted
    std::vector<PairKey> now_;       // the step's pairs while they are gathered
};

}  // namespace engine
