#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Share of the smallest half extent used for continuous collision: the motion per step above
// which it engages, and the radius of the swept sphere.
constexpr float kCcdThresholdShare = 0.5f;
constexpr float kCcdRadiusShare = 0.8f;

// Which of a body's colliders gives it its form: one on its own object before one below it, a
// solid one before a trigger; the present one as long as no better one exists.
int DriverRank(const ColliderEntry& e, const BodyEntry& b) {
    return (e.transform == b.transform ? 0 : 2) + (e.trigger ? 1 : 0);
}

int BodyFlags(const btRigidBody& body, const Rigidbody& rb, const ColliderEntry* driver) {
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (rb.IsKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (driver && driver->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    return flags;
}

// Pairs one body-group proxy with every proxy its broadphase box overlaps.
struct PairWithOverlaps : btDbvt::ICollide {
    btBroadphaseProxy* proxy = nullptr;
    btOverlappingPairCache* cache = nullptr;
    void Process(const btDbvtNode* leaf) override {
        auto* other = static_cast<btBroadphaseProxy*>(leaf->data);
        if (other != proxy) cache->addOverlappingPair(proxy, other);  // filtered, kept once
    }
};

// The lowest `bits` bits of `k` in reverse order.
std::size_t BitReversed(std::size_t k, int bits) {
    std::size_t r = 0;
    for (int b = 0; b < bits; ++b, k >>= 1)
        r = (r << 1) | (k & 1u);
    return r;
}

void SetFactors(btRigidBody& body, RigidbodyConstraints k) {
    using C = RigidbodyConstraints;
    auto free = [k](C axis) { return HasAll(k, axis) ? 0.0f : 1.0f; };
    body.setLinearFactor(
        btVector3(free(C::FreezePositionX), free(C::FreezePositionY), free(C::FreezePositionZ)));
    body.setAngularFactor(
        btVector3(free(C::FreezeRotationX), free(C::FreezeRotationY), free(C::FreezeRotationZ)));
}

// Bullet keeps contact manifolds and collision algorithms in pools made whole at start, 4096 of
// each by default: megabytes written before anything collides. A ball among falling floor pieces
// keeps about two hundred manifolds at once; the pools hold five times that, and a pool that does
// run out takes its blocks from the block pool, which keeps them.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

// The spare blocks, by size, that a world of a few hundred colliders takes from Bullet's block
// pool between two builds: new pairs' collision algorithms and their children's lists, contact
// manifolds and the lists that hold them, broadphase nodes and proxies of pieces that join, the
// pair cache's tables. Sized from what the bot's endless runs and levels took between builds,
// with room to spare; about 1 MB.
struct SpareBlocks {
    std::size_t blockBytes;
    std::size_t count;
};
constexpr SpareBlocks kSpareBlocks[] = {
    {32, 256},  {64, 256},  {128, 1024}, {256, 1024}, {512, 256}, {1024, 128},
    {2048, 64}, {4096, 16}, {8192, 8},   {16384, 4},  {32768, 2},
};

constexpr std::size_t kTouchesRoom = 512;
constexpr std::size_t kFreshContactsRoom = 64;
constexpr std::size_t kPointsRoom = 16;
constexpr std::size_t kMovingRoom = 128;

}  // namespace

void PhysicsWorld::Impl::KeepSpareBlocks() {
    for (const SpareBlocks& spare : kSpareBlocks)
        KeepSpareBulletBlocks(spare.blockBytes, spare.count);
}

PhysicsWorld::Impl::Impl()
    : config(PoolSizes()), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    // The spare blocks are first kept when something is built (SettleAfterBuild): a world that
    // holds no level yet, a menu's, needs none of that megabyte.
    // The step's lists at the size of a busy scene (a ball among a floor's falling pieces): they
    // keep what they grow to, and this is what the first of such frames would otherwise take.
    stepLists.touches.reserve(kTouchesRoom);
    stepLists.fresh.Reserve(kFreshContactsRoom, kPointsRoom);
    pairs.Reserve(kTouchesRoom);
    probes.Reserve(kMovingRoom);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);  // static objects are updated when they move
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    world.getDispatchInfo().m_useContinuous = true;
}

BodyEntry* PhysicsWorld::Impl::FindBody(const Collider& c) const {
    if (bodyObjects.empty()) return nullptr;
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent()) {
        if (!std::binary_search(bodyObjects.begin(), bodyObjects.end(), t, std::less<>())) continue;
        for (const auto& comp : t->Owner().Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->entry_)
                return rb->entry_;
    }
    return nullptr;
}

void PhysicsWorld::Impl::Attach(ColliderEntry& e, BodyEntry* body) {
    e.body = body;
    e.parentSeen = e.transform->Parent();
    e.seenVersion = e.transform->WorldVersion();
    if (body && !body->driver) {
        e.drives = true;
        body->driver = &e;
        ApplyBody(*body);
    } else {
        AddOwnObject(e);
    }
    if (body) ChooseDriver(*body);
}

void PhysicsWorld::Impl::Detach(ColliderEntry& e) {
    if (e.drives) {
        e.drives = false;
        e.body->driver = nullptr;
        ApplyBody(*e.body);
    } else if (e.own) {
        if (!e.awaitingWorld) world.removeCollisionObject(e.own.get());
        e.own.reset();
    }
    e.body = nullptr;
    e.aabbStale = false;
    e.awaitingWorld = false;
}

void PhysicsWorld::Impl::AddOwnObject(ColliderEntry& e) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(e.shape.Root());
    object->setUserPointer(&e);
    int flags = e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (e.body) {
        object->setWorldTransform(Placement(*e.transform, e.center));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object->setCollisionFlags(flags);
        object->setActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(object.get(), kBodyGroup, kAllGroups);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        object->setCollisionFlags(flags);
        object->setActivationState(ISLAND_SLEEPING);  // its box is updated when it moves
        // A level piece is made active in its pool and then moved into the tower: it joins the
        // broadphase once, where it ends up, and not at all when it goes back within the frame.
        e.awaitingWorld = true;
        staticsAwaiting = true;
    }
    e.own = std::move(object);
}

void PhysicsWorld::Impl::ChooseDriver(BodyEntry& b) {
    ColliderEntry* best = b.driver;
    int bestRank = best ? DriverRank(*best, b) : std::numeric_limits<int>::max();
    for (auto& e : colliders)
        if (e->body == &b && e.get() != b.driver && DriverRank(*e, b) < bestRank) {
            best = e.get();
            bestRank = DriverRank(*e, b);
        }
    if (best == b.driver) return;
    ColliderEntry* old = b.driver;
    if (old) old->drives = false;
    world.removeCollisionObject(best->own.get());
    best->own.reset();
    best->drives = true;
    b.driver = best;
    ApplyBody(b);
    if (old) AddOwnObject(*old);
}

void PhysicsWorld::Impl::ApplyBody(BodyEntry& b) {
    btRigidBody& body = *b.body;
    if (b.inWorld) {
        world.removeRigidBody(&body);
        b.inWorld = false;
    }
    const Rigidbody& rb = *b.rigidbody;
    ColliderEntry* driver = b.driver;
    body.setCollisionShape(driver ? driver->shape.Root() : &b.empty);
    body.setUserPointer(driver);
    body.setCollisionFlags(BodyFlags(body, rb, driver));
    SetMass(b);
    SetFactors(body, rb.constraints_);
    body.setFlags(rb.useGravity_ ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                 : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    SetContinuousCollision(b);

    const btTransform placement = BodyPlacement(b);
    body.setWorldTransform(placement);
    body.setInterpolationWorldTransform(placement);
    b.seenVersion = Source(b).WorldVersion();
    body.setActivationState(DISABLE_DEACTIVATION);

    // A body set up several times while its object and children become active (first without
    // a form, then with its collider's) joins the Bullet world once: each join and leave costs
    // broadphase work that grows with the level.
    b.awaitingWorld = true;
    bodiesAwaiting = true;
}

void PhysicsWorld::Impl::AddAwaitingBodies() {
    if (!bodiesAwaiting) return;
    bodiesAwaiting = false;
    for (auto& bp : bodies) {
        BodyEntry& b = *bp;
        if (!b.awaitingWorld) continue;
        b.awaitingWorld = false;
        world.addRigidBody(b.body.get(), kBodyGroup, b.driver ? kAllGroups : 0);
        if (!b.rigidbody->useGravity_) b.body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
        b.inWorld = true;
    }
}

void PhysicsWorld::Impl::AddAwaitingStatics() {
    if (!staticsAwaiting) return;
    staticsAwaiting = false;
    // Bullet would look for each new box's pairs among everything it overlaps, mostly other
    // statics that it may not pair with; in a tower of floors that search is most of the cost of
    // building a level. Their pairs are with bodies only and are found before the next step.
    std::vector<ColliderEntry*>& joining = scratchColliders;
    joining.clear();
    for (auto& ep : colliders)
        if (ep->awaitingWorld) {
            ep->awaitingWorld = false;
            joining.push_back(ep.get());
        }
    staticsAwaitingPairs = staticsAwaitingPairs || !joining.empty();
    // Bullet's tree is not rebalanced as it grows: boxes added in the order a level is built,
    // floor under floor, would stack up into a list that each next one walks down. Taken in
    // bit-reversed order, each lands between earlier ones and the tree stays shallow.
    std::size_t span = 1;
    int bits = 0;
    while (span < joining.size()) {
        span <<= 1;
        ++bits;
    }
    broadphase.m_deferedcollide = true;
    for (std::size_t k = 0; k < span; ++k) {
        const std::size_t i = BitReversed(k, bits);
        if (i >= joining.size()) continue;
        ColliderEntry& e = *joining[i];
        e.own->setWorldTransform(Placement(*e.transform, e.center));
        world.addCollisionObject(e.own.get(), kStaticGroup, kBodyGroup);
    }
    broadphase.m_deferedcollide = false;
}

// One query per body instead of one per new static: what Bullet would have paired on insertion
// is exactly what overlaps a body's broadphase box now (pairs already known are kept once).
void PhysicsWorld::Impl::PairAwaitingStatics() {
    if (!staticsAwaitingPairs) return;
    staticsAwaitingPairs = false;
    PairWithOverlaps pairing;
    pairing.cache = world.getPairCache();
    auto pairUp = [&](btCollisionObject* object) {
        auto* proxy = static_cast<btDbvtProxy*>(object->getBroadphaseHandle());
        if (!proxy || !(proxy->m_collisionFilterMask & kStaticGroup)) return;
        pairing.proxy = proxy;
        for (btDbvt& set : broadphase.m_sets)
            set.collideTV(set.m_root, proxy->leaf->volume, pairing);
    };
    for (auto& b : bodies)
        if (b->inWorld) pairUp(b->body.get());
    for (auto& e : colliders)
        if (e->body && e->own) pairUp(e->own.get());
}

void PhysicsWorld::Impl::SetMass(BodyEntry& b) {
    btRigidBody& body = *b.body;
    const Rigidbody& rb = *b.rigidbody;
    if (rb.isKinematic_) {
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    } else {
        btVector3 inertia(1.0f, 1.0f, 1.0f);
        if (b.driver) b.driver->shape.Root()->calculateLocalInertia(rb.mass_, inertia);
        body.setMassProps(rb.mass_, inertia);
    }
    body.updateInertiaTensor();
}

// Continuous collision for solid moving bodies; triggers are covered by swept tests, since
// Bullet's own sweep would stop a trigger at the first solid surface.
void PhysicsWorld::Impl::SetContinuousCollision(BodyEntry& b) {
    const ColliderEntry* driver = b.driver;
    const bool ccd = driver && !b.rigidbody->isKinematic_ && !driver->trigger;
    const float extent = ccd ? driver->shape.SmallestHalfExtent() : 0.0f;
    b.body->setCcdMotionThreshold(ccd ? extent * kCcdThresholdShare : 0.0f);
    b.body->setCcdSweptSphereRadius(ccd ? extent * kCcdRadiusShare : 0.0f);
}

// A body is simulated where its driver collider is; the offset from its object's own placement
// to there is kept for writing the simulated placement back.
btTransform PhysicsWorld::Impl::BodyPlacement(BodyEntry& b) const {
    const btTransform own = Placement(*b.transform, glm::vec3(0.0f));
    if (!b.driver) {
        b.driverOffset.setIdentity();
        return own;
    }
    const btTransform placement = Placement(*b.driver->transform, b.driver->center);
    b.driverOffset = own.inverse() * placement;
    return placement;
}

}  // namespace engine
