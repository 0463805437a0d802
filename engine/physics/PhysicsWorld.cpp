#include "engine/physics/PhysicsWorld.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Filter groups of our own: Bullet's defaults never pair kinematic with static objects, but a
// kinematic ball landing on a static ground must still be reported.
constexpr int kStaticGroup = 1 << 6;
constexpr int kBodyGroup = 1 << 7;
constexpr int kAllGroups = kStaticGroup | kBodyGroup;
// A pair starts touching when a contact point comes this close (resting contacts hover around
// zero); it stays touching while Bullet keeps any contact point for it.
constexpr float kTouchDistance = 0.01f;
// Share of the smallest half extent used for continuous collision: the motion per step above
// which it engages, and the radius of the swept sphere.
constexpr float kCcdThresholdShare = 0.5f;
constexpr float kCcdRadiusShare = 0.8f;
// Room around a moving body within which moved static colliders are brought up to date.
constexpr float kProbeMargin = 1.0f;

btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

ColliderEntry* EntryOf(const btCollisionObject* o) {
    return o ? static_cast<ColliderEntry*>(o->getUserPointer()) : nullptr;
}

std::uint64_t Pack(ObjectId id) {
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// An unordered pair of colliders, smaller id first.
struct PairKey {
    std::uint64_t lo = 0, hi = 0;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

PairKey KeyOf(const ColliderEntry& a, const ColliderEntry& b) {
    const std::uint64_t x = Pack(a.id), y = Pack(b.id);
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

bool Involves(const PairKey& k, ObjectId id) {
    const std::uint64_t p = Pack(id);
    return k.lo == p || k.hi == p;
}

bool SameBody(const ColliderEntry* a, const ColliderEntry* b) {
    return a && b && a->body && a->body == b->body;
}

class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        // A body's own colliders never touch each other.
        return !SameBody(EntryOf(static_cast<const btCollisionObject*>(a->m_clientObject)),
                         EntryOf(static_cast<const btCollisionObject*>(b->m_clientObject)));
    }
};

bool WantsQueryHit(const btBroadphaseProxy* proxy, bool includeTriggers) {
    const ColliderEntry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return e && (includeTriggers || !e->trigger);
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, bool triggers)
        : ClosestRayResultCallback(from, to), includeTriggers(triggers) {
        m_collisionFilterGroup = kAllGroups;
        m_collisionFilterMask = kAllGroups;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ClosestRayResultCallback::needsCollision(proxy) &&
               WantsQueryHit(proxy, includeTriggers);
    }
    bool includeTriggers;
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    ClosestSweep(const btVector3& from, const btVector3& to, bool triggers)
        : ClosestConvexResultCallback(from, to), includeTriggers(triggers) {
        m_collisionFilterGroup = kAllGroups;
        m_collisionFilterMask = kAllGroups;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ClosestConvexResultCallback::needsCollision(proxy) &&
               WantsQueryHit(proxy, includeTriggers);
    }
    bool includeTriggers;
};

// Every object a moving body's shape passes through during a step, not only the first.
struct AllSweepHits : btCollisionWorld::ConvexResultCallback {
    struct Hit {
        const btCollisionObject* object;
        btVector3 point, normal;
    };
    explicit AllSweepHits(const btCollisionObject* self) : self(self) {
        m_collisionFilterGroup = kBodyGroup;
        m_collisionFilterMask = kAllGroups;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && ConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        // m_closestHitFraction stays at 1, so that farther objects are reported as well.
        hits.push_back({r.m_hitCollisionObject, r.m_hitPointLocal,
                        normalInWorld ? r.m_hitNormalLocal
                                      : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                            r.m_hitNormalLocal});
        return 1.0f;
    }
    const btCollisionObject* self;
    std::vector<Hit> hits;
};

// One contact seen in this step, before the pairs are merged.
struct Touch {
    PairKey key;
    ColliderEntry* a;  // the collider with the smaller id
    ColliderEntry* b;
    float minDistance;
    const btPersistentManifold* manifold;  // null for a swept hit
    bool aIsBody0;
    btVector3 point, normal;  // swept hit: normal from b towards a
};

// A new pair waiting for delivery; everything is copied, since handlers may remove objects.
struct PendingContact {
    Ref<Collider> a, b;
    bool trigger;
    std::vector<ContactPoint> points;  // seen from a: normals point from b towards a
    glm::vec3 velocityA, velocityB;
};

glm::vec3 BodyVelocity(const ColliderEntry& e) {
    return e.body ? e.body->velocityBefore : glm::vec3(0.0f);
}

// True while a collider may still take part in a contact being delivered.
bool Live(const Collider* c) {
    return c && c->IsSimulated() && c->IsActiveAndEnabled() && !c->Owner().IsPendingDestroy();
}

std::vector<Ref<Component>> Recipients(const Collider& self) {
    std::vector<Ref<Component>> out;
    for (const auto& c : self.Owner().Components())
        out.emplace_back(c.get());
    if (Rigidbody* rb = self.AttachedRigidbody(); rb && &rb->Owner() != &self.Owner())
        for (const auto& c : rb->Owner().Components())
            out.emplace_back(c.get());
    return out;
}

}  // namespace

struct PhysicsWorld::Impl {
    Impl() : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);  // static objects are updated when they move
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        world.getDispatchInfo().m_useContinuous = true;
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<PairKey> touching;  // sorted
    struct Probe {
        btVector3 lo, hi;
    };
    std::vector<Probe> probes;
    bool shutDown = false;

    // -- membership -----------------------------------------------------------------------------

    BodyEntry* FindBody(const Collider& c) const {
        for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
            for (const auto& comp : t->Owner().Components())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->entry_)
                    return rb->entry_;
        return nullptr;
    }

    btTransform Placement(const Transform& t, glm::vec3 center) const {
        return btTransform(ToBt(t.Rotation()), ToBt(t.TransformPoint(center)));
    }

    void Attach(ColliderEntry& e, BodyEntry* body) {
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

    void AddOwnObject(ColliderEntry& e) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(e.shape.Root());
        object->setUserPointer(&e);
        object->setWorldTransform(Placement(*e.transform, e.center));
        int flags = e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        if (e.body) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            object->setCollisionFlags(flags);
            object->setActivationState(DISABLE_DEACTIVATION);
            world.addCollisionObject(object.get(), kBodyGroup, kAllGroups);
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            object->setCollisionFlags(flags);
            world.addCollisionObject(object.get(), kStaticGroup, kBodyGroup);
            object->setActivationState(ISLAND_SLEEPING);  // its box is updated when it moves
        }
        e.own = std::move(object);
    }

    // Which of a body's colliders gives it its form: one on its own object before one below
    // it, a solid one before a trigger; the present one as long as no better one exists.
    static int DriverRank(const ColliderEntry& e, const BodyEntry& b) {
        return (e.transform == b.transform ? 0 : 2) + (e.trigger ? 1 : 0);
    }

    void ChooseDriver(BodyEntry& b) {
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

    // A body is simulated where its driver collider is; the offset from its object's own
    // placement to there is kept for writing the simulated placement back.
    static const Transform& Source(const BodyEntry& b) {
        return b.driver ? *b.driver->transform : *b.transform;
    }

    btTransform BodyPlacement(BodyEntry& b) const {
        const btTransform own = Placement(*b.transform, glm::vec3(0.0f));
        if (!b.driver) {
            b.driverOffset.setIdentity();
            return own;
        }
        const btTransform placement = Placement(*b.driver->transform, b.driver->center);
        b.driverOffset = own.inverse() * placement;
        return placement;
    }

    void Detach(ColliderEntry& e) {
        if (e.drives) {
            e.drives = false;
            e.body->driver = nullptr;
            ApplyBody(*e.body);
        } else if (e.own) {
            world.removeCollisionObject(e.own.get());
            e.own.reset();
        }
        e.body = nullptr;
        e.aabbStale = false;
    }

    void ApplyBody(BodyEntry& b) {
        btRigidBody& body = *b.body;
        if (b.inWorld) {
            world.removeRigidBody(&body);
            b.inWorld = false;
        }
        const Rigidbody& rb = *b.rigidbody;
        ColliderEntry* driver = b.driver;
        body.setCollisionShape(driver ? driver->shape.Root() : &b.empty);
        body.setUserPointer(driver);
        int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (rb.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (driver && driver->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.setCollisionFlags(flags);

        if (rb.isKinematic_) {
            body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
            body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        } else {
            btVector3 inertia(1.0f, 1.0f, 1.0f);
            if (driver) driver->shape.Root()->calculateLocalInertia(rb.mass_, inertia);
            body.setMassProps(rb.mass_, inertia);
        }
        body.updateInertiaTensor();
        using C = RigidbodyConstraints;
        const C k = rb.constraints_;
        auto free = [k](C axis) { return HasAll(k, axis) ? 0.0f : 1.0f; };
        body.setLinearFactor(btVector3(free(C::FreezePositionX), free(C::FreezePositionY),
                                       free(C::FreezePositionZ)));
        body.setAngularFactor(btVector3(free(C::FreezeRotationX), free(C::FreezeRotationY),
                                        free(C::FreezeRotationZ)));
        body.setFlags(rb.useGravity_ ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                     : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);

        // Continuous collision for solid moving bodies; triggers are covered by swept tests,
        // since Bullet's own sweep would stop a trigger at the first solid surface.
        const bool ccd = driver && !rb.isKinematic_ && !driver->trigger;
        const float extent = ccd ? driver->shape.SmallestHalfExtent() : 0.0f;
        body.setCcdMotionThreshold(ccd ? extent * kCcdThresholdShare : 0.0f);
        body.setCcdSweptSphereRadius(ccd ? extent * kCcdRadiusShare : 0.0f);

        const btTransform placement = BodyPlacement(b);
        body.setWorldTransform(placement);
        body.setInterpolationWorldTransform(placement);
        b.seenVersion = Source(b).WorldVersion();
        body.setActivationState(DISABLE_DEACTIVATION);

        world.addRigidBody(&body, kBodyGroup, driver ? kAllGroups : 0);
        if (!rb.useGravity_) body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
        b.inWorld = true;
    }

    void ForgetPairs(ObjectId id) {
        std::erase_if(touching, [id](const PairKey& k) { return Involves(k, id); });
    }

    template <class T>
    static void SwapRemove(std::vector<std::unique_ptr<T>>& list, std::size_t slot) {
        if (slot + 1 != list.size()) {
            list[slot] = std::move(list.back());
            list[slot]->slot = slot;
        }
        list.pop_back();
    }

    // -- stepping -------------------------------------------------------------------------------

    void SyncBodies() {
        for (auto& bp : bodies) {
            BodyEntry& b = *bp;
            btRigidBody& body = *b.body;
            if (!b.driver && !b.formlessWarned) {
                b.formlessWarned = true;
                spdlog::warn(
                    "Physics: the rigid body of '{}' has no collider; "
                    "it moves but touches nothing",
                    b.rigidbody->Owner().Name());
            }
            const std::uint64_t version = Source(b).WorldVersion();
            if (version != b.seenVersion) {
                b.seenVersion = version;
                ColliderEntry* driver = b.driver;
                if (driver) {
                    const glm::vec3 scale = SafeScale(driver->transform->LossyScale());
                    if (scale != driver->scale) {
                        driver->scale = scale;
                        driver->shape.SetScale(scale);
                        ApplyBody(b);  // new inertia and swept radius
                    }
                }
                const btTransform placement = BodyPlacement(b);
                body.setWorldTransform(placement);
                // A kinematic body keeps its last placement there, so that Bullet derives its
                // velocity from the move; a dynamic body is simply put there.
                if (!b.rigidbody->isKinematic_) body.setInterpolationWorldTransform(placement);
                world.updateSingleAabb(&body);
            }
            b.before = body.getWorldTransform();
            b.velocityBefore = ToGlm(body.getLinearVelocity());
        }
    }

    // Boxes around everything that moves in the coming step, with room for the step's motion.
    void BuildProbes(double stepSec) {
        probes.clear();
        const float g = world.getGravity().length();
        const auto dt = static_cast<float>(stepSec);
        for (auto& bp : bodies) {
            const BodyEntry& b = *bp;
            if (!b.inWorld || !b.driver) continue;
            btVector3 lo, hi;
            b.body->getAabb(lo, hi);
            const float reach =
                2.0f * (b.body->getLinearVelocity().length() * dt + g * dt * dt) + kProbeMargin;
            probes.push_back(
                {lo - btVector3(reach, reach, reach), hi + btVector3(reach, reach, reach)});
        }
        for (auto& ep : colliders) {
            const ColliderEntry& e = *ep;
            if (e.drives || !e.body) continue;  // followers move with their body
            btVector3 lo, hi;
            e.own->getCollisionShape()->getAabb(e.own->getWorldTransform(), lo, hi);
            const float reach =
                2.0f * (e.body->body->getLinearVelocity().length() * dt + g * dt * dt) +
                kProbeMargin;
            probes.push_back(
                {lo - btVector3(reach, reach, reach), hi + btVector3(reach, reach, reach)});
        }
    }

    bool NearProbe(const btCollisionObject& o) const {
        btVector3 lo, hi;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
        for (const Probe& p : probes)
            if (TestAabbAgainstAabb2(lo, hi, p.lo, p.hi)) return true;
        return false;
    }

    // Moved static colliders get their broadphase box only when something could reach them:
    // a tower turning under one ball must not cost a broadphase update per ground and step.
    // Queries bring every box up to date first.
    void SyncColliders() {
        for (auto& ep : colliders) {
            ColliderEntry& e = *ep;
            if (e.drives) continue;  // moves with its body
            SyncOwn(e);
            if (e.drives) continue;  // became its body's form when it moved
            if (e.aabbStale && (e.body || NearProbe(*e.own))) {
                world.updateSingleAabb(e.own.get());
                e.aabbStale = false;
            }
        }
    }

    // Colliders that follow a dynamic body catch up with its new placement.
    void SyncFollowers() {
        for (auto& ep : colliders) {
            ColliderEntry& e = *ep;
            if (e.drives || !e.body || e.body->rigidbody->isKinematic_) continue;
            SyncOwn(e);
            if (!e.drives && e.aabbStale) {
                world.updateSingleAabb(e.own.get());
                e.aabbStale = false;
            }
        }
    }

    void SyncOwn(ColliderEntry& e) {
        const std::uint64_t version = e.transform->WorldVersion();
        if (version == e.seenVersion) return;
        if (e.transform->Parent() != e.parentSeen) {
            // Moved to another parent: it may belong to another body now.
            BodyEntry* nearest = FindBody(*e.collider);
            e.parentSeen = e.transform->Parent();
            if (nearest != e.body) {
                Detach(e);
                Attach(e, nearest);
                return;
            }
        }
        e.seenVersion = version;
        const glm::vec3 scale = SafeScale(e.transform->LossyScale());
        if (scale != e.scale) {
            e.scale = scale;
            e.shape.SetScale(scale);
            // Cached contact algorithms may hold the old form.
            world.getPairCache()->cleanProxyFromPairs(e.own->getBroadphaseHandle(), &dispatcher);
        }
        e.own->setWorldTransform(Placement(*e.transform, e.center));
        e.aabbStale = true;
    }

    void FlushStaleBoxes() {
        for (auto& ep : colliders)
            if (ep->aabbStale) {
                world.updateSingleAabb(ep->own.get());
                ep->aabbStale = false;
            }
    }

    void WriteBack() {
        for (auto& bp : bodies) {
            BodyEntry& b = *bp;
            if (b.rigidbody->isKinematic_) continue;
            const btTransform placement = b.body->getWorldTransform() * b.driverOffset.inverse();
            b.transform->SetPosition(ToGlm(placement.getOrigin()));
            if (!HasAll(b.rigidbody->constraints_, RigidbodyConstraints::FreezeRotation))
                b.transform->SetRotation(ToGlm(placement.getRotation()));
            b.seenVersion = Source(b).WorldVersion();
        }
    }

    void CollectSweeps(std::vector<Touch>& touches) {
        for (auto& bp : bodies) {
            BodyEntry& b = *bp;
            ColliderEntry* driver = b.driver;
            if (!driver || b.rigidbody->isKinematic_ || !driver->shape.Convex()) continue;
            const btTransform& to = b.body->getWorldTransform();
            if ((to.getOrigin() - b.before.getOrigin()).length2() < 1e-10f) continue;
            AllSweepHits sweep(b.body.get());
            world.convexSweepTest(driver->shape.Convex(), b.before, to, sweep, 0.0f);
            for (const auto& hit : sweep.hits) {
                ColliderEntry* other = EntryOf(hit.object);
                if (!other || other == driver || SameBody(driver, other)) continue;
                // Solid pairs are handled by continuous collision and the contact manifolds.
                if (!driver->trigger && !other->trigger) continue;
                const bool driverFirst = Pack(driver->id) < Pack(other->id);
                Touch t{KeyOf(*driver, *other),
                        driverFirst ? driver : other,
                        driverFirst ? other : driver,
                        -std::numeric_limits<float>::infinity(),
                        nullptr,
                        true,
                        hit.point,
                        driverFirst ? hit.normal : -hit.normal};
                touches.push_back(t);
            }
        }
    }

    void CollectManifolds(std::vector<Touch>& touches) {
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
            touches.push_back(Touch{KeyOf(*e0, *e1), first0 ? e0 : e1, first0 ? e1 : e0,
                                    minDistance, m, first0, btVector3(), btVector3()});
        }
    }

    static void AddPoints(const Touch& t, std::vector<ContactPoint>& out, bool closeOnly) {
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

    std::vector<PendingContact> FindNewPairs() {
        std::vector<Touch> touches;
        CollectManifolds(touches);
        CollectSweeps(touches);
        std::sort(touches.begin(), touches.end(),
                  [](const Touch& x, const Touch& y) { return x.key < y.key; });

        std::vector<PairKey> now;
        std::vector<PendingContact> fresh;
        for (std::size_t i = 0; i < touches.size();) {
            std::size_t end = i;
            float minDistance = std::numeric_limits<float>::infinity();
            while (end < touches.size() && touches[end].key == touches[i].key) {
                minDistance = std::min(minDistance, touches[end].minDistance);
                ++end;
            }
            const Touch& first = touches[i];
            const bool was = std::binary_search(touching.begin(), touching.end(), first.key);
            if (minDistance <= kTouchDistance || was) {
                now.push_back(first.key);
                if (!was) {
                    PendingContact c{Ref<Collider>(first.a->collider),
                                     Ref<Collider>(first.b->collider),
                                     first.a->trigger || first.b->trigger,
                                     {},
                                     BodyVelocity(*first.a),
                                     BodyVelocity(*first.b)};
                    for (std::size_t j = i; j < end; ++j)
                        AddPoints(touches[j], c.points, true);
                    // Deepest first: the point that matters most for the receiver.
                    std::stable_sort(c.points.begin(), c.points.end(),
                                     [](const ContactPoint& x, const ContactPoint& y) {
                                         return x.separation < y.separation;
                                     });
                    fresh.push_back(std::move(c));
                }
            }
            i = end;
        }
        touching = std::move(now);
        return fresh;
    }
};

// ---- events ------------------------------------------------------------------------------------

namespace {

void DeliverSide(Collider& self, Collider& other, const PendingContact& c, bool selfIsA) {
    const Ref<Collider> selfRef(self), otherRef(other);
    Collision collision;
    if (!c.trigger) {
        collision.collider = otherRef;
        collision.rigidbody = Ref<Rigidbody>(other.AttachedRigidbody());
        collision.contacts = c.points;
        if (!selfIsA)
            for (ContactPoint& p : collision.contacts)
                p.normal = -p.normal;
        collision.relativeVelocity =
            selfIsA ? c.velocityA - c.velocityB : c.velocityB - c.velocityA;
    }
    for (const Ref<Component>& ref : Recipients(self)) {
        // Every call may have destroyed, deactivated or disabled either side.
        if (!Live(selfRef.Get()) || !Live(otherRef.Get())) return;
        Component* recipient = ref.Get();
        if (!recipient || !recipient->IsActiveAndEnabled()) continue;
        if (c.trigger)
            recipient->OnTriggerEnter(other);
        else
            recipient->OnCollisionEnter(collision);
    }
}

void Deliver(const std::vector<PendingContact>& contacts) {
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

}  // namespace

// ---- PhysicsWorld ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    Shutdown(engine_);
}

PhysicsWorld* PhysicsWorld::Current() {
    return Of(Engine::CurrentOrNull());
}

PhysicsWorld* PhysicsWorld::Of(Engine* engine) {
    return engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Shutdown(Engine&) {
    Impl& w = *impl_;
    if (w.shutDown) return;
    w.shutDown = true;
    for (auto& e : w.colliders) {
        if (e->own) w.world.removeCollisionObject(e->own.get());
        e->collider->world_ = nullptr;
        e->collider->entry_ = nullptr;
    }
    for (auto& b : w.bodies) {
        if (b->inWorld) w.world.removeRigidBody(b->body.get());
        b->rigidbody->world_ = nullptr;
        b->rigidbody->entry_ = nullptr;
    }
    w.colliders.clear();
    w.bodies.clear();
    w.touching.clear();
}

glm::vec3 PhysicsWorld::Gravity() const {
    return ToGlm(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        spdlog::error("Physics: gravity ({}, {}, {}) is not a vector of numbers; kept ({}, {}, {})",
                      gravity.x, gravity.y, gravity.z, Gravity().x, Gravity().y, Gravity().z);
        return;
    }
    impl_->world.setGravity(ToBt(gravity));  // bodies without gravity keep theirs at zero
}

double PhysicsWorld::FixedStepSec() const {
    return engine_.GetTime().fixedDeltaTime;
}

bool PhysicsWorld::SetFixedStepSec(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > 1.0) {
        spdlog::error("Physics: a fixed step of {} seconds is refused; kept {}", seconds,
                      FixedStepSec());
        return false;
    }
    engine_.GetTime().fixedDeltaTime = seconds;
    return true;
}

std::size_t PhysicsWorld::ColliderCount() const {
    return impl_->colliders.size();
}

std::size_t PhysicsWorld::BodyCount() const {
    return impl_->bodies.size();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction,
                                                float maxDistance, bool includeTriggers) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
    const glm::vec3 end = origin + direction / length * maxDistance;
    impl_->FlushStaleBoxes();
    ClosestRay ray(ToBt(origin), ToBt(end), includeTriggers);
    impl_->world.rayTest(ToBt(origin), ToBt(end), ray);
    if (!ray.hasHit()) return std::nullopt;
    const ColliderEntry* e = EntryOf(ray.m_collisionObject);
    if (!e) return std::nullopt;
    return RaycastHit{Ref<Collider>(e->collider), ToGlm(ray.m_hitPointWorld),
                      ToGlm(ray.m_hitNormalWorld.normalized()),
                      ray.m_closestHitFraction * maxDistance};
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(glm::vec3 origin, float radius,
                                                   glm::vec3 direction, float maxDistance,
                                                   bool includeTriggers) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !(radius > 0.0f)) return std::nullopt;
    const glm::vec3 end = origin + direction / length * maxDistance;
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(end));
    impl_->FlushStaleBoxes();
    ClosestSweep sweep(from.getOrigin(), to.getOrigin(), includeTriggers);
    impl_->world.convexSweepTest(&sphere, from, to, sweep);
    if (!sweep.hasHit()) return std::nullopt;
    const ColliderEntry* e = EntryOf(sweep.m_hitCollisionObject);
    if (!e) return std::nullopt;
    return RaycastHit{Ref<Collider>(e->collider), ToGlm(sweep.m_hitPointWorld),
                      ToGlm(sweep.m_hitNormalWorld.normalized()),
                      sweep.m_closestHitFraction * maxDistance};
}

void PhysicsWorld::Step(double stepSec) {
    Impl& w = *impl_;
    if (w.shutDown || !(stepSec > 0.0)) return;
    w.SyncBodies();
    w.BuildProbes(stepSec);
    w.SyncColliders();
    w.world.stepSimulation(static_cast<btScalar>(stepSec), 0);
    w.WriteBack();
    w.SyncFollowers();
    Deliver(w.FindNewPairs());
}

// ---- membership --------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
    Impl& w = *impl_;
    if (w.shutDown || collider.entry_) return;
    const std::optional<ColliderForm> form = collider.Form();
    if (!form) return;
    std::string error;
    std::optional<BulletShape> shape = BulletShape::Build(form->shape, error);
    if (!shape) {
        spdlog::error("Physics: the {} of '{}' has no usable form: {}", collider.Type().name,
                      collider.Owner().Name(), error);
        return;
    }
    auto entry = std::make_unique<ColliderEntry>();
    ColliderEntry& e = *entry;
    e.collider = &collider;
    e.transform = &collider.GetTransform();
    e.id = collider.Id();
    e.slot = w.colliders.size();
    e.shape = std::move(*shape);
    e.center = form->center;
    e.scale = SafeScale(e.transform->LossyScale());
    e.shape.SetScale(e.scale);
    e.trigger = collider.IsTrigger();
    w.colliders.push_back(std::move(entry));
    collider.world_ = this;
    collider.entry_ = &e;
    w.Attach(e, w.FindBody(collider));
}

void PhysicsWorld::Remove(Collider& collider) {
    Impl& w = *impl_;
    ColliderEntry* e = collider.entry_;
    if (!e) return;
    BodyEntry* body = e->body;
    const bool wasDriver = e->drives;
    w.Detach(*e);
    w.ForgetPairs(e->id);
    collider.world_ = nullptr;
    collider.entry_ = nullptr;
    Impl::SwapRemove(w.colliders, e->slot);
    // Another of the body's colliders takes over its form.
    if (wasDriver) w.ChooseDriver(*body);
}

void PhysicsWorld::FormChanged(Collider& collider) {
    Impl& w = *impl_;
    ColliderEntry* e = collider.entry_;
    if (!e) return;
    const std::optional<ColliderForm> form = collider.Form();
    std::string error;
    std::optional<BulletShape> shape =
        form ? BulletShape::Build(form->shape, error) : std::optional<BulletShape>{};
    if (!shape) {
        if (form)
            spdlog::error("Physics: the {} of '{}' has no usable form: {}", collider.Type().name,
                          collider.Owner().Name(), error);
        Remove(collider);
        return;
    }
    BodyEntry* body = e->body;
    w.Detach(*e);
    e->shape = std::move(*shape);
    e->center = form->center;
    e->shape.SetScale(e->scale);
    w.Attach(*e, body);
}

void PhysicsWorld::TriggerChanged(Collider& collider) {
    Impl& w = *impl_;
    ColliderEntry* e = collider.entry_;
    if (!e || e->trigger == collider.IsTrigger()) return;
    e->trigger = collider.IsTrigger();
    if (e->drives) {
        w.ApplyBody(*e->body);
    } else {
        btCollisionObject& o = *e->own;
        const int flags = o.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(e->trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE : flags);
    }
    if (e->body) w.ChooseDriver(*e->body);
}

void PhysicsWorld::Add(Rigidbody& rb) {
    Impl& w = *impl_;
    if (w.shutDown || rb.entry_) return;
    auto entry = std::make_unique<BodyEntry>();
    BodyEntry& b = *entry;
    b.rigidbody = &rb;
    b.transform = &rb.GetTransform();
    b.slot = w.bodies.size();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, &b.empty);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setLinearVelocity(ToBt(rb.velocity_));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    w.bodies.push_back(std::move(entry));
    rb.world_ = this;
    rb.entry_ = &b;
    w.ApplyBody(b);
    // Colliders on the body's object and below it now belong to it.
    for (auto& e : w.colliders) {
        if (e->transform != b.transform && !e->transform->IsChildOf(*b.transform)) continue;
        BodyEntry* nearest = w.FindBody(*e->collider);
        if (nearest == e->body) continue;
        w.Detach(*e);
        w.Attach(*e, nearest);
    }
    SetVelocity(rb, rb.velocity_);
    SetAngularVelocity(rb, rb.angularVelocity_);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    Impl& w = *impl_;
    BodyEntry* b = rb.entry_;
    if (!b) return;
    rb.velocity_ = ToGlm(b->body->getLinearVelocity());
    rb.angularVelocity_ = ToGlm(b->body->getAngularVelocity());
    std::vector<ColliderEntry*> members;
    for (auto& e : w.colliders)
        if (e->body == b) members.push_back(e.get());
    // Followers first, so that losing the driver does not rebuild the body for nothing.
    std::stable_partition(members.begin(), members.end(),
                          [](const ColliderEntry* e) { return !e->drives; });
    for (ColliderEntry* e : members)
        w.Detach(*e);
    if (b->inWorld) w.world.removeRigidBody(b->body.get());
    rb.world_ = nullptr;
    rb.entry_ = nullptr;
    Impl::SwapRemove(w.bodies, b->slot);
    for (ColliderEntry* e : members)
        w.Attach(*e, w.FindBody(*e->collider));
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (BodyEntry* b = rb.entry_) {
        const btVector3 v = b->body->getLinearVelocity();
        const btVector3 av = b->body->getAngularVelocity();
        impl_->ApplyBody(*b);
        if (!rb.isKinematic_) {
            b->body->setLinearVelocity(v * b->body->getLinearFactor());
            b->body->setAngularVelocity(av * b->body->getAngularFactor());
        }
    }
}

glm::vec3 PhysicsWorld::Velocity(const Rigidbody& rb) const {
    return rb.entry_ ? ToGlm(rb.entry_->body->getLinearVelocity()) : rb.velocity_;
}

// Bullet's factors hold forces and impulses only; a velocity set from outside is held here.
void PhysicsWorld::SetVelocity(Rigidbody& rb, glm::vec3 velocity) {
    if (!rb.entry_ || rb.isKinematic_) return;
    btRigidBody& body = *rb.entry_->body;
    body.setLinearVelocity(ToBt(velocity) * body.getLinearFactor());
}

glm::vec3 PhysicsWorld::AngularVelocity(const Rigidbody& rb) const {
    return rb.entry_ ? ToGlm(rb.entry_->body->getAngularVelocity()) : rb.angularVelocity_;
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& rb, glm::vec3 velocity) {
    if (!rb.entry_ || rb.isKinematic_) return;
    btRigidBody& body = *rb.entry_->body;
    body.setAngularVelocity(ToBt(velocity) * body.getAngularFactor());
}

void PhysicsWorld::AdoptLoadedScenes() {
    for (Scene* scene : engine_.Scenes().LoadedScenes()) {
        std::vector<Rigidbody*> bodies;
        std::vector<Collider*> colliders;
        std::vector<PhysicsSettings*> settings;
        scene->ForEachObject([&](SceneObject& o) {
            for (const auto& c : o.Components()) {
                if (!c->IsActiveAndEnabled()) continue;
                if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) bodies.push_back(rb);
                if (auto* col = dynamic_cast<Collider*>(c.get())) colliders.push_back(col);
                if (auto* set = dynamic_cast<PhysicsSettings*>(c.get())) settings.push_back(set);
            }
        });
        // Settings created before the world could not reach it.
        for (PhysicsSettings* s : settings)
            s->Apply();
        for (Rigidbody* rb : bodies)
            Add(*rb);
        for (Collider* c : colliders)
            Add(*c);
    }
}

}  // namespace engine
