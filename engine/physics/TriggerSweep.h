#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/ContactPairs.h"
#include "engine/physics/PhysicsEntries.h"

namespace engine {

// One object a body's swept form passed through.
struct SweepHit {
    const btCollisionObject* object;
    btVector3 point, normal;
};

// The triggers a dynamic body passed through during the step, and the colliders a trigger body
// passed through: the body's form is swept from where the step began to where it ended, so that
// a body too fast to overlap a trigger at the end of any step is still reported.
class TriggerSweeps {
public:
    // Room for the hits of one sweep through a floor's grounds and their pieces, taken now.
    TriggerSweeps() { hits_.reserve(kHitsRoom); }

    void Collect(btCollisionWorld& world, const std::vector<std::unique_ptr<BodyEntry>>& bodies,
                 std::vector<Touch>& touches);

private:
    void SweepBody(btCollisionWorld& world, BodyEntry& b, std::vector<Touch>& touches);

    static constexpr std::size_t kHitsRoom = 64;
    std::vector<SweepHit> hits_;  // one body's, kept from sweep to sweep
};

}  // namespace engine
