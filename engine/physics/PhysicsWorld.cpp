/*
 * Keeps an entry for each collider and Rigidbody taking part, and runs the step that moves,
 * simulates and reads back their Bullet objects. Components call Add, Remove and the change
 * methods, which attach collider entries to body entries or detach them. Statics and bodies join
 * Bullet's own world only just before a step or query, so repeated changes within a frame stay
 * cheap. Component and entry point at each other, and Bullet holds raw pointers to both objects
 * and shapes, so links are cleared and objects taken out before anything is freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactDelivery.h"
#include "engine/physics/ContactPairs.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerSweep.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Does nothing when the engine has already shut the world down, as the flag is set by then.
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
        // A static still waiting was never added to Bullet, and a driver has no object of its own:
        // it leaves with its body below.
        if (e->own && !e->awaitingWorld) w.world.removeCollisionObject(e->own.get());
        // Components can outlive the world; cleared links keep them from reaching freed entries.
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
    w.bodyObjects.clear();
    w.pairs.Clear();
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
    // NaN fails both comparisons and would slip through without the isfinite test.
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

void PhysicsWorld::Step(double stepSec) {
    Impl& w = *impl_;
    if (w.shutDown || !(stepSec > 0.0)) return;
    w.AddAwaitingStatics();
    // ApplyBody takes a body out of the Bullet world until the next AddAwaitingBodies, so the call
    // is repeated after each sync that may have set bodies up again.
    w.AddAwaitingBodies();
    w.SyncBodies();
    w.AddAwaitingBodies();
    w.probes.Build(w.bodies, w.colliders, w.world.getGravity().length(), stepSec);
    w.SyncColliders();
    w.AddAwaitingBodies();
    // Comes after the last join because it searches from the broadphase boxes of bodies in the
    // Bullet world and skips the others.
    w.PairAwaitingStatics();
    // With zero substeps Bullet makes one step of exactly stepSec, without splitting or
    // interpolating; dividing time into fixed steps is left to the caller.
    w.world.stepSimulation(static_cast<btScalar>(stepSec), 0);
    w.WriteBack();
    w.SyncFollowers();
    // Taken out while the contacts are delivered: a step run by a handler uses lists of its own.
    Impl::StepLists lists = std::move(w.stepLists);
    // Clearing keeps the reserved room, so an ordinary step needs no new memory for its touches.
    lists.touches.clear();
    CollectManifoldTouches(w.dispatcher, lists.touches);
    w.sweeps.Collect(w.world, w.bodies, lists.touches);
    w.pairs.Update(lists.touches, lists.fresh);
    w.delivery.Deliver(lists.fresh.View());
    // Puts the grown lists back for the next step, replacing those a nested step may have left.
    w.stepLists = std::move(lists);
}

void PhysicsWorld::SettleAfterBuild() {
    Impl& w = *impl_;
    if (w.shutDown) return;
    // Bodies still waiting are left out: Bullet finds their pairs with these statics when they
    // join.
    w.AddAwaitingStatics();
    w.PairAwaitingStatics();
    w.KeepSpareBlocks();
}

// ---- membership --------------------------------------------------------------------------------

std::optional<BulletShape> PhysicsWorld::TakeRetained(Collider& collider, const MeshShape& form) {
    ColliderEntry* retained = collider.retained_.get();
    // A kept shape fits only an equal form. Its old scale does not matter, as Add sets the scale
    // again.
    if (!retained || !retained->shape.Root() || !(retained->form == form)) return std::nullopt;
    return std::move(retained->shape);
}

void PhysicsWorld::Add(Collider& collider) {
    Impl& w = *impl_;
    if (w.shutDown || collider.entry_) return;
    const std::optional<ColliderForm> form = collider.Form();
    if (!form) return;
    std::optional<BulletShape> shape = TakeRetained(collider, form->shape);
    if (!shape) {
        std::string error;
        shape = BulletShape::Build(form->shape, error);
        if (!shape) {
            spdlog::error("Physics: the {} of '{}' has no usable form: {}", collider.Type().name,
                          collider.Owner().Name(), error);
            return;
        }
    }
    // The entry of the collider's last time in the world, when it has one.
    std::unique_ptr<ColliderEntry> entry = std::move(collider.retained_);
    // The shape is already moved out of a kept entry, so the reset loses nothing needed; it wipes
    // the old body, flags and version while saving an allocation.
    if (entry)
        *entry = ColliderEntry{};
    else
        entry = std::make_unique<ColliderEntry>();
    ColliderEntry& e = *entry;
    e.collider = &collider;
    e.transform = &collider.GetTransform();
    e.id = collider.Id();
    // Must be read before push_back, so that it is the index the entry is about to get.
    e.slot = w.colliders.size();
    e.form = form->shape;
    e.shape = std::move(*shape);
    e.center = form->center;
    e.scale = SafeScale(e.transform->LossyScale());
    e.shape.SetScale(e.scale);
    e.trigger = collider.IsTrigger();
    w.colliders.push_back(std::move(entry));
    collider.world_ = this;
    collider.entry_ = &e;
    // Comes last: Attach hands the shape to Bullet, and ChooseDriver searches the world's list,
    // where the entry must already be.
    w.Attach(e, w.FindBody(collider));
}

void PhysicsWorld::Remove(Collider& collider) {
    Impl& w = *impl_;
    ColliderEntry* e = collider.entry_;
    if (!e) return;
    // Detach clears both the body and the driver flag, so they are read first.
    BodyEntry* body = e->body;
    const bool wasDriver = e->drives;
    w.Detach(*e);
    w.pairs.Forget(e->id);
    collider.world_ = nullptr;
    collider.entry_ = nullptr;
    // No Bullet object refers to the form any more: the entry, form and shape included, stays
    // with the collider for its return.
    std::unique_ptr<ColliderEntry> kept = std::move(w.colliders[e->slot]);
    // The entry was moved out of its slot above, so only an empty pointer is dropped here and the
    // entry survives.
    Impl::SwapRemove(w.colliders, e->slot);
    collider.retained_ = std::move(kept);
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
        // A collider that has lost its form leaves the world instead of colliding with its old
        // one.
        Remove(collider);
        return;
    }
    BodyEntry* body = e->body;
    // The old shape may be replaced only once no Bullet object points at it. The new one is
    // already built, so nothing can fail between here and Attach.
    w.Detach(*e);
    e->form = form->shape;
    e->shape = std::move(*shape);
    e->center = form->center;
    e->shape.SetScale(e->scale);
    // A new form does not change which body the collider belongs to. If it was the driver, Detach
    // left the body without one and Attach makes it the driver again.
    w.Attach(*e, body);
}

void PhysicsWorld::TriggerChanged(Collider& collider) {
    Impl& w = *impl_;
    ColliderEntry* e = collider.entry_;
    if (!e || e->trigger == collider.IsTrigger()) return;
    e->trigger = collider.IsTrigger();
    // A driver has no object of its own: its trigger state sits in the body's flags and also
    // switches continuous collision, so the body is set up anew.
    if (e->drives) {
        w.ApplyBody(*e->body);
    } else {
        btCollisionObject& o = *e->own;
        const int flags = o.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(e->trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE : flags);
    }
    // The trigger state counts in the driver's rank: a driver on the body's own object goes from 0
    // to 1 when it becomes a trigger, and gives way to a solid one beside it (0) but not to one on
    // a child (2).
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
    // Kept sorted by address for the binary search in FindBody; std::less orders unrelated
    // pointers reliably, which a plain < need not.
    w.bodyObjects.insert(
        std::upper_bound(w.bodyObjects.begin(), w.bodyObjects.end(), b.transform, std::less<>()),
        b.transform);
    rb.world_ = this;
    rb.entry_ = &b;
    // Sets the body up without a form first; the first collider attached below becomes its driver
    // and sets it up again.
    w.ApplyBody(b);
    // Colliders on the body's object and below it now belong to it; looked for in its subtree,
    // not among every collider of the world, and taken in the world's order, which decides
    // which of two equal candidates gives the body its form.
    std::vector<ColliderEntry*>& below = w.scratchColliders;
    std::vector<const Transform*>& stack = w.scratchTransforms;
    below.clear();
    stack.assign(1, b.transform);
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        // Colliders that are not in this world, such as inactive ones, are passed over; they look
        // for their body when they are added.
        for (const auto& comp : t->Owner().Components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->world_ == this)
                below.push_back(c->entry_);
        stack.insert(stack.end(), t->Children().begin(), t->Children().end());
    }
    std::sort(below.begin(), below.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->slot < y->slot; });
    // This runs over a shared scratch list, so Attach and Detach must not lead to
    // AddAwaitingStatics, which refills it.
    for (ColliderEntry* e : below) {
        BodyEntry* nearest = w.FindBody(*e->collider);
        // A collider below a nested Rigidbody finds that one first on its way up and stays with
        // it.
        if (nearest == e->body) continue;
        w.Detach(*e);
        w.Attach(*e, nearest);
    }
    // Set again now that ApplyBody has written the factors, which clears frozen axes: (1, 2, 3)
    // with Y frozen becomes (1, 0, 3).
    SetVelocity(rb, rb.velocity_);
    SetAngularVelocity(rb, rb.angularVelocity_);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    Impl& w = *impl_;
    BodyEntry* b = rb.entry_;
    if (!b) return;
    // Saved while the Bullet body still exists: Velocity() answers from these afterwards, and a
    // later Add starts with them.
    rb.velocity_ = ToGlm(b->body->getLinearVelocity());
    rb.angularVelocity_ = ToGlm(b->body->getAngularVelocity());
    std::vector<ColliderEntry*>& members = w.leavingBody;
    members.clear();
    // Followers first, so that losing the driver does not rebuild the body for nothing.
    for (bool drivers : {false, true})
        for (auto& e : w.colliders)
            if (e->body == b && e->drives == drivers) members.push_back(e.get());
    for (ColliderEntry* e : members)
        w.Detach(*e);
    if (b->inWorld) w.world.removeRigidBody(b->body.get());
    // Relies on the transform being in the list, where Add put it; lower_bound would otherwise
    // point at another body's entry or the end.
    w.bodyObjects.erase(
        std::lower_bound(w.bodyObjects.begin(), w.bodyObjects.end(), b->transform, std::less<>()));
    rb.world_ = nullptr;
    rb.entry_ = nullptr;
    // This frees the body's entry, so its colliders had to be detached before and b must not be
    // used after.
    Impl::SwapRemove(w.bodies, b->slot);
    // With this body gone, each collider goes to the next body above it or becomes static.
    for (ColliderEntry* e : members)
        w.Attach(*e, w.FindBody(*e->collider));
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (BodyEntry* b = rb.entry_) {
        const btVector3 v = b->body->getLinearVelocity();
        const btVector3 av = b->body->getAngularVelocity();
        impl_->ApplyBody(*b);
        if (!rb.isKinematic_) {
            // Keeps the motion but drops it on axes just frozen: (4, 1, 0) with X frozen becomes
            // (0, 1, 0). A kinematic body stays at the zero that SetMass gave it.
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
    // Before the body joins, and while it is kinematic, a velocity passed here has no effect on
    // the simulation.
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
        // Gathered over the whole scene first, so that settings, bodies and colliders can each be
        // handled in turn whatever their order in the scene.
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
        // Bodies go in before colliders, so that each collider finds its body at once instead of
        // being attached as a static and then moved over. Add ignores those already in the world.
        for (Rigidbody* rb : bodies)
            Add(*rb);
        for (Collider* c : colliders)
            Add(*c);
    }
}

}  // namespace engine
