#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BroadphaseProbes.h"
#include "engine/physics/BulletBlockPool.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ContactDelivery.h"
#include "engine/physics/ContactPairs.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerSweep.h"

namespace engine {

// The Bullet world behind a PhysicsWorld and the entries of its colliders and bodies. The
// methods that build and take apart Bullet objects live in PhysicsWorldImpl.cpp, those that keep
// them in step with the Transforms in PhysicsWorldSync.cpp.
struct PhysicsWorld::Impl {
    Impl();

    // A step's contact lists, kept from step to step for their storage.
    struct StepLists {
        std::vector<Touch> touches;
        PendingContacts fresh;
    };

    BulletBlockPoolInUse blockPool;  // first: Bullet's first block comes from the pool
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    // The colliders of a body leaving the world, gathered in storage kept from one to the next
    // (room for a body of many colliders made up front).
    std::vector<ColliderEntry*> leavingBody = std::vector<ColliderEntry*>(16);
    // The objects that carry simulated bodies, sorted, once per body: most colliders have none
    // above them, and finding that out must not mean looking at every component of every parent.
    // A sorted list keeps its storage as bodies come and go.
    std::vector<const Transform*> bodyObjects;
    ContactPairs pairs;
    TriggerSweeps sweeps;
    ContactDelivery delivery;
    StepLists stepLists;
    BroadphaseProbes probes;
    // Lists a body joining the world fills, kept for their storage.
    std::vector<ColliderEntry*> scratchColliders;
    std::vector<const Transform*> scratchTransforms;
    bool shutDown = false;
    bool bodiesAwaiting = false;
    bool staticsAwaiting = false;
    bool staticsAwaitingPairs = false;

    // -- Bullet objects of colliders and bodies ------------------------------------------------

    BodyEntry* FindBody(const Collider& c) const;
    void Attach(ColliderEntry& e, BodyEntry* body);
    void Detach(ColliderEntry& e);
    void AddOwnObject(ColliderEntry& e);
    void ChooseDriver(BodyEntry& b);
    void ApplyBody(BodyEntry& b);
    // Puts the bodies set up since the last call into the Bullet world.
    void AddAwaitingBodies();
    // Puts the static colliders added since the last call into the Bullet world, where their
    // objects stand now.
    void AddAwaitingStatics();
    // Pairs the static colliders added since the last call with the bodies they overlap.
    void PairAwaitingStatics();

    template <class T>
    static void SwapRemove(std::vector<std::unique_ptr<T>>& list, std::size_t slot) {
        if (slot + 1 != list.size()) {
            list[slot] = std::move(list.back());
            list[slot]->slot = slot;
        }
        list.pop_back();
    }

    // Tops Bullet's block pool up to the spare blocks a world takes in play.
    static void KeepSpareBlocks();

    // -- stepping -------------------------------------------------------------------------------

    void SyncBodies();
    void SyncColliders();
    void SyncFollowers();
    void FlushStaleBoxes();
    void WriteBack();

private:
    void SetMass(BodyEntry& b);
    void SetContinuousCollision(BodyEntry& b);
    btTransform BodyPlacement(BodyEntry& b) const;
    void SyncBody(BodyEntry& b);
    void SyncOwn(ColliderEntry& e);
};

// Where a collider's Bullet object goes: its Transform's placement moved by its center.
inline btTransform Placement(const Transform& t, glm::vec3 center) {
    return btTransform(ToBt(t.Rotation()), ToBt(t.TransformPoint(center)));
}

// A body is simulated where its driver collider is.
inline const Transform& Source(const BodyEntry& b) {
    return b.driver ? *b.driver->transform : *b.transform;
}

}  // namespace engine
