/*
 * Owns scene objects in a flat array and keeps the root transforms in a separate ordered list.
 * Each object stores its own position in the array, so it can be taken out without a search or a
 * shift of the rest. Ownership and hierarchy are separate steps: adopting or releasing an object
 * leaves its parent link and its entry in the root list to the caller.
 */
#include "engine/core/Scene.h"

#include <cassert>

#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, Engine* engine)
    : name_(std::move(name)), buildIndex_(buildIndex), engine_(engine) {}

Scene::~Scene() {
    Clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent,
                                 const ComponentType* transformType) {
    // A parent from another scene redirects the whole call there, so that parent and child share
    // one scene.
    if (parent && &parent->Owner().GetScene() != this)
        return parent->Owner().GetScene().CreateObject(std::move(name), parent, transformType);
    auto object =
        std::make_unique<SceneObject>(SceneObject::Key{}, *this, std::move(name), transformType);
    SceneObject& ref = *object;
    Adopt(std::move(object));
    if (parent)
        parent->AttachChild(ref.GetTransform(), -1);
    else
        roots_.push_back(&ref.GetTransform());
    // A new object has no components yet, so becoming active runs no callback.
    ref.RefreshActivity();
    return ref;
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> roots;
    roots.reserve(roots_.size());
    for (Transform* t : roots_)
        roots.push_back(&t->Owner());
    return roots;
}

void Scene::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    for (const auto& o : objects_)
        visit(*o);
}

namespace {

SceneObject* FindDepthFirst(Transform& t, const std::function<bool(const SceneObject&)>& match) {
    SceneObject& o = t.Owner();
    // An inactive object ends the search of its whole branch, since being active in the hierarchy
    // requires an active parent.
    if (!o.ActiveInHierarchy()) return nullptr;
    if (match(o)) return &o;
    for (Transform* child : t.Children())
        if (SceneObject* found = FindDepthFirst(*child, match)) return found;
    return nullptr;
}

}  // namespace

SceneObject* Scene::FindActive(const std::function<bool(const SceneObject&)>& match) const {
    for (Transform* root : roots_)
        if (SceneObject* found = FindDepthFirst(*root, match)) return found;
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->scene_ = this;
    // Read before the push, so the size is the index the object is about to take.
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
    // The roots are never more than the objects: with room for every object, an object moved
    // to the top in play (debris thrown free of its ground) takes no memory.
    if (roots_.capacity() < objects_.size()) roots_.reserve(objects_.capacity());
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    assert(object.scene_ == this && objects_[object.sceneSlot_].get() == &object);
    const std::size_t slot = object.sceneSlot_;
    std::unique_ptr<SceneObject> released = std::move(objects_[slot]);
    // The last object fills the gap: releasing slot 1 of 4 moves the object in slot 3 to slot 1
    // and corrects its stored slot. When the released object is itself the last, its entry is
    // already empty and must not be dereferenced.
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->sceneSlot_ = slot;
    }
    objects_.pop_back();
    return released;
}

void Scene::Clear() {
    // The root pointers go first, so the list holds no dangling entries while the objects are
    // destroyed.
    roots_.clear();
    while (!objects_.empty())
        objects_.pop_back();
}

}  // namespace engine
