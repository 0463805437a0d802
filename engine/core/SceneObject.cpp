/*
 * Takes scene objects and their components through creation, activation, moves between parents and
 * scenes, cloning and destruction. Activity flows down the tree: a change recomputes an object's
 * state from its parent and scene, runs the component callbacks, then visits the children.
 * Callbacks may change the tree, so the walks that run them work from weak Refs or a count taken
 * beforehand. Destroy queues its target when the scene is live, while DestroyImmediate tears it
 * down at once unless the engine is walking the hierarchy.
 */
#include "engine/core/SceneObject.h"

#include <spdlog/spdlog.h>

#include <cassert>

#include "engine/core/ComponentLifecycle.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/Scene.h"
#include "engine/core/ScratchVector.h"

namespace engine {

// ---- lifecycle -------------------------------------------------------------------------------

void ComponentLifecycle::Activate(Component& c) {
    // The flag is set before OnCreate runs, so an activation caused from inside the callback does
    // not call it a second time.
    if (!c.created_) {
        c.created_ = true;
        c.OnCreate();
        // OnCreate may have deactivated the object or disabled the component.
        if (!c.owner_->ActiveInHierarchy()) return;
    }
    // OnCreate may already have led to an Enable through a nested activation; the enabledState_
    // test keeps that from being repeated.
    if (c.enabled_ && !c.enabledState_) Enable(c);
}

void ComponentLifecycle::Enable(Component& c) {
    Engine* engine = c.GetEngine();
    // Without an engine nothing is registered and OnEnable does not run, which keeps the
    // components of inert scenes passive.
    if (!engine || c.enabledState_) return;
    // The flag and the list entries are in place before OnEnable, so a Deactivate from inside that
    // callback finds them and can undo them.
    c.enabledState_ = true;
    const ComponentType& type = c.Type();
    if (type.hasUpdate) engine->updates_.Add(c, c.listSlots_.update);
    if (type.hasLateUpdate) engine->lateUpdates_.Add(c, c.listSlots_.lateUpdate);
    if (type.hasFixedStep) engine->fixedSteps_.Add(c, c.listSlots_.fixedStep);
    // While startQueued_ is set, disabling and enabling the component again adds no second entry.
    // The queue holds ids, so a component destroyed in the meantime resolves to null.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        engine->startQueue_.push_back(c.Id());
    }
    c.OnEnable();
}

void ComponentLifecycle::Deactivate(Component& c) {
    if (!c.enabledState_) return;
    Engine* engine = c.GetEngine();
    // Cleared before OnDisable, so a nested Deactivate returns at once instead of calling it
    // again.
    c.enabledState_ = false;
    if (engine) {
        engine->updates_.Remove(c.listSlots_.update);
        engine->lateUpdates_.Remove(c.listSlots_.lateUpdate);
        engine->fixedSteps_.Remove(c.listSlots_.fixedStep);
    }
    c.OnDisable();
}

void ComponentLifecycle::LeaveHierarchy(Component& c) {
    Deactivate(c);
    // Sequences belong to the object's activity: a component that is only disabled keeps its
    // own, an object switched off stops all of its components' sequences.
    if (Engine* engine = c.GetEngine()) engine->sequences_.StopAllOf(c.Id());
}

void ComponentLifecycle::NotifyDestroy(Component& c) {
    if (Engine* engine = c.GetEngine()) engine->sequences_.StopAllOf(c.Id());
    DelayedCalls::CancelAll(c.Id());
    // created_ is unset for a component whose object was never active: it got no OnCreate and so
    // gets no OnDestroy.
    if (c.created_) c.OnDestroy();
}

// ---- creation and look-up ----------------------------------------------------------------------

namespace {

// A Transform of the requested class; anything that is not a concrete Transform class gives the
// plain one.
std::unique_ptr<Transform> MakeTransform(const ComponentType* type) {
    if (type && type->create && type->IsA(TypeOf<Transform>())) {
        std::unique_ptr<Component> made = type->create();
        // Ownership is handed over only once the cast has succeeded; otherwise `made` still frees
        // the component and the plain transform is used.
        if (auto* t = dynamic_cast<Transform*>(made.get())) {
            made.release();
            return std::unique_ptr<Transform>(t);
        }
    }
    return std::make_unique<Transform>();
}

}  // namespace

SceneObject::SceneObject(Key, Scene& scene, std::string name, const ComponentType* transformType)
    : name_(std::move(name)), scene_(&scene) {
    auto transform = MakeTransform(transformType);
    transform->owner_ = this;
    // Set by hand because the activity walk starts at component 1 and passes over the transform.
    // NotifyDestroy tests this flag before it calls OnDestroy.
    transform->created_ = true;
    transform_ = transform.get();
    // The transform takes index 0. The destructor and the loops that start at 1 depend on it
    // staying there.
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Components go before the transform that some of them may read while they are torn down.
    while (components_.size() > 1)
        components_.pop_back();
}

SceneObject& SceneObject::Create(std::string name, Transform* parent,
                                 const ComponentType* transformType) {
    Scene& scene = parent ? parent->Owner().GetScene() : Engine::Current().Scenes().ActiveScene();
    return scene.CreateObject(std::move(name), parent, transformType);
}

SceneObject* SceneObject::FindActiveAnywhere(const std::function<bool(const SceneObject&)>& match) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    // The active scene is searched before the kept one, so its match wins when both hold one.
    for (Scene* scene : engine->Scenes().LoadedScenes())
        if (SceneObject* found = scene->FindActive(match)) return found;
    return nullptr;
}

SceneObject* SceneObject::Find(std::string_view name) {
    return FindActiveAnywhere([name](const SceneObject& o) { return o.Name() == name; });
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    return FindActiveAnywhere([tag](const SceneObject& o) { return o.Tag() == tag; });
}

Component* SceneObject::AddComponent(const ComponentType& type) {
    if (!type.create) return nullptr;
    std::unique_ptr<Component> component = type.create();
    Component* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    // On an active object OnCreate and OnEnable can run before AddComponent returns; on an
    // inactive one they wait until the object is activated.
    if (activeInHierarchy_) {
        HierarchyWalk walk(scene_->GetEngine());
        ComponentLifecycle::Activate(c);
    }
}

// ---- activity ----------------------------------------------------------------------------------

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Only the object's own wish is stored here. Under an inactive parent the refresh changes
    // nothing, and the flag takes effect when the parent is switched on.
    activeSelf_ = active;
    RefreshActivity();
}

void SceneObject::RefreshActivity() {
    Transform* parent = transform_->Parent();
    // A root takes its scene's liveness in place of a parent's activity, so objects in an inert
    // scene stay inactive whatever their own flag says.
    ApplyActivity(parent ? parent->Owner().activeInHierarchy_ : scene_->IsLive());
}

void SceneObject::ApplyActivity(bool parentActive) {
    // destroying_ overrides the other conditions, so a SetActive(true) from a teardown callback
    // cannot switch a doomed object on again.
    const bool now = activeSelf_ && parentActive && scene_->IsLive() && !destroying_;
    if (now == activeInHierarchy_) return;
    // Stored before the callbacks run, so they already see the new state, and a nested change
    // shows up as a difference from `now`.
    activeInHierarchy_ = now;
    HierarchyWalk walk(scene_->GetEngine());
    // Callbacks may add components, deactivate this object again or move children: walk what was
    // there when the change began and stop as soon as the change has been undone.
    const std::size_t count = components_.size();
    for (std::size_t i = 1; i < count && activeInHierarchy_ == now; ++i) {
        if (now)
            ComponentLifecycle::Activate(*components_[i]);
        else
            ComponentLifecycle::LeaveHierarchy(*components_[i]);
    }
    if (activeInHierarchy_ != now) return;
    ScratchVector<Ref<SceneObject>> children;
    for (Transform* child : transform_->Children())
        children->emplace_back(&child->Owner());
    for (const Ref<SceneObject>& child : *children) {
        // A child may have been destroyed or given another parent by a callback. A moved child is
        // skipped because MoveUnder has already refreshed its activity.
        SceneObject* c = child.Get();
        if (c && c->transform_->Parent() == transform_) c->ApplyActivity(activeInHierarchy_);
    }
}

// ---- hierarchy ---------------------------------------------------------------------------------

void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
    // Parents are listed before their children: A with children B and D, and C under B, gives A,
    // B, C, D. DestroyNow relies on this order.
    out.push_back(this);
    for (Transform* child : transform_->Children())
        child->Owner().CollectSubtree(out);
}

void SceneObject::MoveUnder(SceneObject* parent, int index) {
    // Without a parent the object becomes a root of the scene it is already in, so only a new
    // parent can change its scene.
    Scene& target = parent ? parent->GetScene() : *scene_;
    if (Transform* old = transform_->Parent())
        old->DetachChild(*transform_);
    else
        std::erase(scene_->roots_, transform_);

    if (&target != scene_) {
        std::vector<SceneObject*> subtree;
        CollectSubtree(subtree);
        // Held as a reference because adopting this object, the first of the subtree, overwrites
        // its scene_.
        Scene& source = *scene_;
        for (SceneObject* o : subtree)
            target.Adopt(source.Release(*o));
    }
    if (parent) {
        parent->transform_->AttachChild(*transform_, index);
    } else {
        auto& roots = scene_->roots_;
        // With 3 roots left after the unlinking, indexes 0 to 3 insert at that place, while -1 or
        // 4 append.
        if (index < 0 || index > static_cast<int>(roots.size()))
            roots.push_back(transform_);
        else
            roots.insert(roots.begin() + index, transform_);
        transform_->MarkDirty();
    }
    // The new parent may differ in activity, so callbacks can run here; by now links and ownership
    // agree again.
    RefreshActivity();
}

// ---- destruction, cloning
// ------------------------------------------------------------------------

namespace {

void NotifySubtreeDestroyed(SceneObject& object) {
    // OnDestroy may add components or move children: walk what was there before.
    ScratchVector<Ref<Component>> components;
    for (const auto& c : object.Components())
        components->emplace_back(c.get());
    ScratchVector<Ref<SceneObject>> children;
    for (Transform* child : object.GetTransform().Children())
        children->emplace_back(&child->Owner());
    // Components are told before those of the children, parent first, which is the reverse of the
    // order in which DestroyNow frees the objects.
    for (const Ref<Component>& c : *components)
        if (Component* live = c.Get()) ComponentLifecycle::NotifyDestroy(*live);
    for (const Ref<SceneObject>& child : *children)
        if (SceneObject* live = child.Get()) NotifySubtreeDestroyed(*live);
}

}  // namespace

void SceneObject::DestroyNow() {
    Engine* engine = scene_->GetEngine();
    HierarchyWalk walk(engine);
    // Makes a Destroy of this object from one of its own callbacks return early instead of
    // queueing it.
    pendingDestroy_ = true;
    {
        ScratchVector<SceneObject*> subtree;
        // The whole subtree is flagged before the first callback, since a callback on one object
        // may try to reactivate another.
        CollectSubtree(*subtree);
        for (SceneObject* o : *subtree)
            o->destroying_ = true;
    }
    ApplyActivity(false);  // OnDisable through the subtree
    NotifySubtreeDestroyed(*this);
    if (Transform* parent = transform_->Parent())
        parent->DetachChild(*transform_);
    else
        std::erase(scene_->roots_, transform_);
    // Collected afresh, because OnDisable and OnDestroy may have moved objects into or out of the
    // subtree since the first walk.
    ScratchVector<SceneObject*> subtree;
    CollectSubtree(*subtree);
    Scene& scene = *scene_;
    // All doomed objects leave the scene before the first destructor runs, so the scene's list no
    // longer holds any of them during the teardown.
    ScratchVector<std::unique_ptr<SceneObject>> doomed;
    for (SceneObject* o : *subtree)
        doomed->push_back(scene.Release(*o));
    // Deepest objects first, so that no object outlives its parent.
    while (!doomed->empty())
        doomed->pop_back();
}

void SceneObject::DestroyComponentNow(Component& component) {
    HierarchyWalk walk(scene_->GetEngine());
    // OnDisable precedes OnDestroy, and the component leaves the list only after both, so its
    // owner and siblings are still there for the callbacks.
    ComponentLifecycle::Deactivate(component);
    ComponentLifecycle::NotifyDestroy(component);
    std::erase_if(components_, [&](const auto& c) { return c.get() == &component; });
}

void Destroy(Object* target) {
    if (!target) return;
    if (auto* object = dynamic_cast<SceneObject*>(target)) {
        if (object->pendingDestroy_) return;
        Engine* engine = object->GetScene().GetEngine();
        if (!engine) {  // inert scenes have no frame to wait for
            object->DestroyNow();
            return;
        }
        object->pendingDestroy_ = true;
        engine->destroyQueue_.push_back(object->Id());
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        // Refused because transform_ points at this component and the object cannot work without
        // it.
        if (dynamic_cast<Transform*>(component)) {
            spdlog::error("A Transform cannot be destroyed on its own; destroy its object");
            return;
        }
        Engine* engine = component->GetEngine();
        if (!engine) {
            component->Owner().DestroyComponentNow(*component);
            return;
        }
        engine->destroyQueue_.push_back(component->Id());
    }
}

bool DestroyImmediate(Object* target) {
    if (!target) return false;
    // Asks the current engine, not the target's scene: during a walk even an object of an inert
    // scene is refused here, whereas Destroy would tear it down at once.
    Engine* engine = Engine::CurrentOrNull();
    if (engine && engine->IsWalkingHierarchy()) {
        spdlog::error(
            "DestroyImmediate refused while the engine walks the hierarchy (inside an activation "
            "or destruction callback); use Destroy, which takes effect at the end of the frame");
        return false;
    }
    if (auto* object = dynamic_cast<SceneObject*>(target)) {
        object->DestroyNow();
        return true;
    }
    if (auto* component = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(component)) {
            spdlog::error("A Transform cannot be destroyed on its own; destroy its object");
            return false;
        }
        component->Owner().DestroyComponentNow(*component);
        return true;
    }
    return false;
}

void KeepAcrossLoads(SceneObject& root) {
    Engine* engine = root.GetScene().GetEngine();
    if (!engine) return;
    if (root.GetTransform().Parent()) {
        spdlog::warn("'{}' is not a root object and cannot be kept across scene loads on its own",
                     root.Name());
        return;
    }
    Scene& kept = engine->Scenes().KeptScene();
    if (&root.GetScene() == &kept) return;
    std::erase(root.GetScene().roots_, &root.GetTransform());
    std::vector<SceneObject*> subtree;
    root.CollectSubtree(subtree);
    Scene& source = root.GetScene();
    for (SceneObject* o : subtree)
        kept.Adopt(source.Release(*o));
    // No activity refresh is needed: both scenes are live and the object stays a root, so the move
    // runs no callbacks.
    kept.roots_.push_back(&root.GetTransform());
}

namespace {

using ObjectPairs = std::vector<std::pair<const SceneObject*, SceneObject*>>;

// Builds the objects and components of one tree and records each original with its copy. Field
// values are left to CloneTrees, because a reference may point at an object that has not been
// copied yet.
SceneObject& CopyTree(const SceneObject& source, Scene& scene, Transform* parent, bool isRoot,
                      CloneMap& map, ObjectPairs& pairs) {
    SceneObject& copy = scene.CreateObject(source.Name(), parent, &source.GetTransform().Type());
    // Roots wait inactive until every tree is complete, so that no callback sees a half-made
    // tree; below them the source's flags can be taken at once (an inactive parent holds them).
    copy.SetActive(isRoot ? false : source.ActiveSelf());
    copy.SetTag(source.Tag());
    map.Add(source, copy);
    map.Add(source.GetTransform(), copy.GetTransform());
    pairs.emplace_back(&source, &copy);
    // Starts at 1 because CreateObject has already made the transform, using the source's
    // transform type.
    for (std::size_t i = 1; i < source.Components().size(); ++i) {
        const Component& original = *source.Components()[i];
        if (Component* c = copy.AddComponent(original.Type())) {
            c->SetEnabled(original.IsEnabled());
            map.Add(original, *c);
        }
    }
    for (Transform* child : source.GetTransform().Children())
        CopyTree(child->Owner(), scene, &copy.GetTransform(), false, map, pairs);
    return copy;
}

}  // namespace

// Works in three passes: build every tree inactive, copy all fields, then switch the roots on. One
// map spans all sources, so a reference from the first tree into the second ends up at the
// second's copy.
std::vector<SceneObject*> CloneTrees(std::span<const SceneObject* const> sources, Scene& scene,
                                     Transform* parent) {
    CloneMap map;
    ObjectPairs pairs;
    std::vector<SceneObject*> roots;
    roots.reserve(sources.size());
    for (const SceneObject* source : sources)
        roots.push_back(&CopyTree(*source, scene, parent, true, map, pairs));
    for (auto [from, to] : pairs) {
        for (const auto& original : from->Components()) {
            auto* copy = static_cast<Component*>(map.Find(original->Id()));
            // Null when AddComponent could not create the type; such a component is left out of
            // the clone.
            if (!copy) continue;
            for (const FieldInfo& field : original->Type().fields)
                field.copy(*copy, *original, map);
            // This component's fields are complete here, but copies later in `pairs` may still be
            // waiting for theirs.
            copy->OnFieldsLoaded();
        }
    }
    // A root's callbacks may destroy another root (at the end of the frame), so hold them weakly.
    std::vector<Ref<SceneObject>> waiting(roots.begin(), roots.end());
    // Uses ActiveSelf() because a template in an inert scene is inactive in the hierarchy even
    // when its clone should be switched on.
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (SceneObject* root = waiting[i].Get()) root->SetActive(sources[i]->ActiveSelf());
    return roots;
}

SceneObject& Clone(const SceneObject& source, Transform* parent) {
    // Without a parent the clone becomes a root of the active scene, even when the source lives in
    // another one.
    Scene& scene = parent ? parent->Owner().GetScene() : Engine::Current().Scenes().ActiveScene();
    const SceneObject* sources[] = {&source};
    return *CloneTrees(sources, scene, parent).front();
}

}  // namespace engine
