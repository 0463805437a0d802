/*
 * Hands out clones of template objects and takes them back for reuse. Each source object gets one
 * record, found by the source's id, with the ids of its instances that are out and a queue of
 * those waiting. The Spawn overloads find the record and go through Take, which pops a waiting
 * instance or clones a new one; Despawn finds the record through byInstance_ and queues the
 * instance again. Instances may be destroyed from outside, so dead ones are filtered out when
 * counted, popped or pruned.
 */
#include "engine/pool/SpawnPool.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScratchVector.h"
#include "engine/core/Transform.h"
#include "engine/pool/SpawnPools.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace engine {

VOXA_DEFINE_COMPONENT(SpawnPool)
namespace {

// Components of the objects of `root`'s tree that are active, gathered before any is called so
// that a callback that changes the tree cannot upset the walk. Inactive objects are left out:
// their components have not started and take no notifications.
void ActiveComponents(SceneObject& root, std::vector<Ref<Component>>& found) {
    ScratchVector<SceneObject*> stack;
    stack->push_back(&root);
    while (!stack->empty()) {
        SceneObject* o = stack->back();
        stack->pop_back();
        if (!o->ActiveInHierarchy()) continue;
        for (std::size_t i = 1; i < o->Components().size(); ++i)
            found.emplace_back(o->Components()[i].get());
        const auto& children = o->GetTransform().Children();
        // Pushed in reverse so that the first child is popped first: for children A and B the
        // order is parent, A, what lies under A, then B.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack->push_back(&(*it)->Owner());
    }
}

// Undoes what the last user did to the root's local placement. Objects below the root keep
// whatever they were changed to.
void PlaceAsTemplate(Transform& t, const SceneObject& source) {
    const Transform& s = source.GetTransform();
    t.SetLocalPosition(s.LocalPosition());
    t.SetLocalRotation(s.LocalRotation());
    t.SetLocalScale(s.LocalScale());
}

bool Usable(const Ref<SceneObject>& r) {
    const SceneObject* o = r.Get();
    return o && !o->IsPendingDestroy();
}

}  // namespace

void SpawnPool::Describe(TypeBuilder<SpawnPool>& t) {
    t.Field("poolName", &SpawnPool::poolName)
        .Field("preloads", &SpawnPool::preloads)
        .Field("templateFolders", &SpawnPool::templateFolders);
}

void SpawnPool::OnCreate() {
    if (poolName.empty()) {
        spdlog::error("The spawn pool on '{}' has no name and is not registered", Owner().Name());
    } else {
        registered_ = SpawnPools::Register(*this);
    }
    // After registering: preloaded instances may look their pool up as they are made.
    Preload();
}

void SpawnPool::OnDestroy() {
    if (registered_) SpawnPools::Unregister(*this);
    registered_ = false;
}

// Entries add up, since what is already held is not subtracted as in Reserve: 40 and 10 of the
// same template make 50. A name that resolves to nothing skips its own entry only.
void SpawnPool::Preload() {
    for (const SpawnPreload& p : preloads) {
        Members* members = MembersNamed(p.templateName);
        if (!members) continue;
        const SceneObject* source = members->source.Get();
        for (int i = 0; i < p.count && source; ++i)
            MakeWaiting(*members);
    }
}

void SpawnPool::MakeWaiting(Members& members) {
    SceneObject& instance = Clone(*members.source, &Owner().GetTransform());
    instance.SetActive(false);
    byInstance_[instance.Id()] = &members;
    members.waiting.emplace_back(&instance);
    RoomForReturns(members);
    // Its place among those out made now too, so that handing it out takes no memory.
    members.spawned.reserve(members.spawned.size() + members.waiting.size());
    // Inserting the id and extracting it at once yields an allocated set node, which MarkSpawned
    // refills later. The reserve above keeps that later insert from rehashing: with 3 out and 2
    // waiting, the set has buckets for 5.
    members.spawned.insert(instance.Id());
    spareNodes_.push_back(members.spawned.extract(instance.Id()));
}

std::size_t SpawnPool::Held(const Members& members) const {
    // One out but destroyed at the end of the frame (with its holder, say) holds no place.
    std::size_t n = 0;
    for (ObjectId id : members.spawned)
        if (const auto* o = static_cast<const SceneObject*>(ObjectSlots::Resolve(id));
            o && !o->IsPendingDestroy())
            ++n;
    return n + static_cast<std::size_t>(
                   std::count_if(members.waiting.begin(), members.waiting.end(), Usable));
}

std::size_t SpawnPool::Reserve(const SceneObject& source, std::size_t count) {
    Members& members = *MembersOf(source, source.Name());
    Prune(members);  // those destroyed from outside hold no place
    std::size_t made = 0;
    // With 3 held and a `count` of 5 this makes 2; with 8 held it makes none.
    for (std::size_t held = Held(members); held < count; ++held, ++made)
        MakeWaiting(members);
    return made;
}

std::size_t SpawnPool::Reserve(const Template& source, std::size_t count) {
    return Reserve(source.Root(), count);
}

std::size_t SpawnPool::InstanceCount(const SceneObject& source) const {
    auto it = bySource_.find(source.Id());
    return it == bySource_.end() ? 0 : Held(*it->second);
}

// The pool's own resolver comes first, then the shared one, then the folders. Whichever is set has
// the last word: a null from it is not followed by a try at the next.
std::shared_ptr<const Template> SpawnPool::Resolve(const std::string& templateName) {
    if (resolver_) return resolver_(templateName);
    if (const TemplateResolver& shared = SpawnPools::DefaultResolver()) return shared(templateName);
    if (templateFolders.empty()) return Resources::Load<Template>(templateName);
    // Looked for quietly first, so that the folders that do not hold it log nothing.
    for (const std::string& folder : templateFolders) {
        // `floors` and `Door` become `floors/Door`; an empty folder leaves the bare name. The
        // suffix serves only the file test, and Load gets the path without it. The first folder
        // with a match wins.
        std::string path = folder;
        if (!path.empty() && path.back() != '/') path += '/';
        path += templateName;
        for (std::string_view suffix : AssetKind<Template>::kSuffixes)
            if (Assets::IsFile(path + std::string(suffix))) return Resources::Load<Template>(path);
    }
    return nullptr;
}

// Records live behind unique_ptr, so the raw pointers in the maps stay valid as members_ grows.
// `name` counts only on first use; a later caller with another name gets the existing record.
SpawnPool::Members* SpawnPool::MembersOf(const SceneObject& source, std::string_view name) {
    if (auto it = bySource_.find(source.Id()); it != bySource_.end()) return it->second;
    auto members = std::make_unique<Members>();
    members->name = std::string(name);
    members->source = Ref<SceneObject>(const_cast<SceneObject*>(&source));
    Members* raw = members.get();
    members_.push_back(std::move(members));
    bySource_[source.Id()] = raw;
    return raw;
}

SpawnPool::Members* SpawnPool::MembersNamed(std::string_view templateName) {
    if (auto it = byName_.find(templateName); it != byName_.end() && it->second->source)
        return it->second;
    const std::string name(templateName);
    std::shared_ptr<const Template> tmpl = Resolve(name);
    if (!tmpl) {
        // Only the message is limited to once per name. Resolving is tried again on the next call,
        // so a template that turns up later is found.
        if (missing_.insert(name).second)
            spdlog::error("Spawn pool '{}': no template named '{}'", poolName, name);
        return nullptr;
    }
    // The template may already have been spawned as an object: one set of members either way.
    Members* members = MembersOf(tmpl->Root(), name);
    members->keepAlive = std::move(tmpl);
    byName_[name] = members;
    return members;
}

// Drops dead instances from both the record and byInstance_, which would otherwise keep their ids.
// Ids that are out go once they no longer resolve; waiting ones go as soon as they are due for
// destruction.
void SpawnPool::Prune(Members& members) {
    std::erase_if(members.spawned, [this](ObjectId id) {
        if (ObjectSlots::Resolve(id)) return false;
        byInstance_.erase(id);
        return true;
    });
    members.waiting.erase_if([this](const Ref<SceneObject>& r) {
        if (Usable(r)) return false;
        byInstance_.erase(r.Id());
        return true;
    });
}

SceneObject* SpawnPool::Take(Members& members, Transform* parent,
                             const std::function<void(Transform&)>& place) {
    Transform& home = parent ? *parent : Owner().GetTransform();
    SceneObject* instance = nullptr;
    while (!members.waiting.empty() && !instance) {
        Ref<SceneObject> next = members.waiting.front();
        members.waiting.pop_front();
        if (Usable(next))
            instance = next.Get();
        else
            byInstance_.erase(next.Id());
    }
    if (instance) {
        // Parent first, then the template's local placement, then `place`: a world position set
        // any earlier would be overwritten. All of this happens while the instance is still
        // inactive.
        instance->GetTransform().SetParent(&home, false);
        PlaceAsTemplate(instance->GetTransform(), *members.source);
        if (place) place(instance->GetTransform());
    } else {
        const SceneObject* source = members.source.Get();
        if (!source) {
            spdlog::error("Spawn pool '{}': the template of '{}' is gone", poolName, members.name);
            return nullptr;
        }
        Prune(members);  // making new ones: forget those destroyed from outside
        instance = &Clone(*source, &home);
        if (place) place(instance->GetTransform());
        byInstance_[instance->Id()] = &members;
        RoomForReturns(members);
    }
    // Marked as out before activation and OnSpawn, so that a callback run there can already
    // despawn the instance.
    MarkSpawned(members, instance->Id());
    // Callbacks may destroy the instance or its components. The Refs read as null then, so dead
    // components are skipped and the caller gets null instead of a dangling pointer.
    Ref<SceneObject> live(instance);
    instance->SetActive(true);
    ScratchVector<Ref<Component>> active;
    ActiveComponents(*instance, *active);
    for (const Ref<Component>& c : *active)
        if (Component* component = c.Get()) component->OnSpawn();
    return live.Get();
}

void SpawnPool::RoomForReturns(Members& members) {
    // Grown ahead by doubling, so that making many instances stays cheap.
    const std::size_t instances = byInstance_.size();
    if (spareNodes_.capacity() < instances) spareNodes_.reserve(2 * instances);
    Transform& home = Owner().GetTransform();
    if (home.Children().capacity() < instances) home.ReserveChildren(2 * instances);
    // The extra 1 covers an instance that Take has just cloned, which is in neither container
    // until MarkSpawned. When `held` is 5 and there is room for 4, room for 10 is taken, so the
    // next growth comes at 11.
    const std::size_t held = members.spawned.size() + members.waiting.size() + 1;
    if (members.waiting.capacity() < held) members.waiting.reserve(2 * held);
}

// A node left by one template's set fits any other, as the sets share one type. Only when no spare
// is left does the insert allocate a node.
void SpawnPool::MarkSpawned(Members& members, ObjectId id) {
    if (spareNodes_.empty()) {
        members.spawned.insert(id);
        return;
    }
    SpawnedSet::node_type node = std::move(spareNodes_.back());
    spareNodes_.pop_back();
    node.value() = id;
    members.spawned.insert(std::move(node));
}

SceneObject* SpawnPool::Spawn(const SceneObject& source) {
    return Take(*MembersOf(source, source.Name()), nullptr, {});
}

SceneObject* SpawnPool::Spawn(const Template& source) {
    return Spawn(source.Root());
}

SceneObject* SpawnPool::Spawn(std::string_view templateName, Transform* parent) {
    Members* members = MembersNamed(templateName);
    return members ? Take(*members, parent, {}) : nullptr;
}

SceneObject* SpawnPool::Spawn(std::string_view templateName, glm::vec3 position,
                              glm::quat rotation) {
    Members* members = MembersNamed(templateName);
    if (!members) return nullptr;
    return Take(*members, nullptr, [position, rotation](Transform& t) {
        t.SetPosition(position);
        t.SetRotation(rotation);
    });
}

bool SpawnPool::Despawn(SceneObject& instance, Transform* parent) {
    auto it = byInstance_.find(instance.Id());
    if (it == byInstance_.end()) {
        spdlog::error("Spawn pool '{}': '{}' was not spawned from it and is left as it is",
                      poolName, instance.Name());
        return false;
    }
    Members& members = *it->second;
    // Marked as back before the notifications, so that a second despawn from inside one of
    // them is refused instead of queuing the instance twice.
    auto node = members.spawned.extract(instance.Id());
    // byInstance_ also knows the waiting instances, so an empty node means that this one is not
    // out.
    if (node.empty()) {
        spdlog::warn("Spawn pool '{}': '{}' is already despawned", poolName, instance.Name());
        return false;
    }
    spareNodes_.push_back(std::move(node));
    Ref<SceneObject> live(&instance);
    ScratchVector<Ref<Component>> active;
    ActiveComponents(instance, *active);
    for (const Ref<Component>& c : *active)
        if (Component* component = c.Get()) component->OnDespawn();
    // Destroyed by a callback during OnDespawn: it has left the spawned set already and must not
    // be queued.
    if (!live) return true;
    // Deactivated after the notifications, since the walk finds active objects only, and queued
    // last, so that a Spawn from inside OnDespawn cannot hand out this same instance.
    instance.SetActive(false);
    instance.GetTransform().SetParent(parent ? parent : &Owner().GetTransform(), false);
    members.waiting.emplace_back(&instance);
    return true;
}

bool SpawnPool::IsSpawned(const SceneObject& instance) const {
    auto it = byInstance_.find(instance.Id());
    return it != byInstance_.end() && it->second->spawned.contains(instance.Id());
}

// Unlike Held, this still counts an instance due for destruction until its id stops resolving.
std::size_t SpawnPool::SpawnedCount() const {
    std::size_t n = 0;
    for (const auto& m : members_)
        for (ObjectId id : m->spawned)
            if (ObjectSlots::Resolve(id)) ++n;
    return n;
}

std::size_t SpawnPool::WaitingCount() const {
    std::size_t n = 0;
    for (const auto& m : members_)
        for (const Ref<SceneObject>& r : m->waiting)
            if (Usable(r)) ++n;
    return n;
}

std::size_t SpawnPool::WaitingCount(std::string_view templateName) const {
    const Members* members = nullptr;
    if (auto it = byName_.find(templateName); it != byName_.end()) {
        members = it->second;
    } else {
        // Templates spawned only as objects are not in byName_, so the records' own names are
        // compared; the last match wins. Nothing is loaded for a count.
        for (const auto& m : members_)
            if (m->name == templateName) members = m.get();
    }
    if (!members) return 0;
    return static_cast<std::size_t>(
        std::count_if(members->waiting.begin(), members->waiting.end(), Usable));
}

void RegisterPoolComponents() {
    RegisterComponent<SpawnPool>();
}

}  // namespace engine
