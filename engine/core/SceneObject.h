#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named node of a scene. It owns its components and always has a Transform (component 0).
// Objects are made by a Scene (or SceneObject::Create) and destroyed through Destroy, which takes
// effect at the end of the frame, or DestroyImmediate.
class SceneObject : public Object {
public:
    struct Key {
    private:
        friend class Scene;
        Key() = default;
    };
    SceneObject(Key, Scene& scene, std::string name, const ComponentType* transformType = nullptr);
    ~SceneObject() override;

    // Makes an object under `parent` (in the parent's scene), or at the root of the running
    // engine's active scene.
    static SceneObject& Create(std::string name, Transform* parent = nullptr,
                               const ComponentType* transformType = nullptr);

    // Look-ups across the loaded scenes (the active one and the one kept across loads).
    // An object active in the hierarchy, by exact name.
    static SceneObject* Find(std::string_view name);
    // An object active in the hierarchy, by exact tag.
    static SceneObject* FindWithTag(std::string_view tag);
    // The first component of type T on an object active in the hierarchy.
    template <class T>
    static T* FindObjectOfType();
    // Depth-first over the loaded scenes: the first object active in the hierarchy that matches.
    static SceneObject* FindActiveAnywhere(const std::function<bool(const SceneObject&)>& match);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *transform_; }
    Scene& GetScene() const { return *scene_; }
    bool IsPendingDestroy() const { return pendingDestroy_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    // Adds a component of a registered type; null for an abstract type.
    Component* AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // This object's component of type T, else the first among its descendants (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // This object's component of type T, else the nearest ancestor's.
    template <class T>
    T* GetComponentInParent() const;
    std::span<const std::unique_ptr<Component>> Components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Engine;
    friend class ComponentLifecycle;
    friend void Destroy(Object*);
    friend bool DestroyImmediate(Object*);
    friend void KeepAcrossLoads(SceneObject&);

    void AttachComponent(std::unique_ptr<Component> component);
    // Re-evaluates activeInHierarchy from the parent's state and runs the activation callbacks of
    // every object of the subtree whose state changes.
    void RefreshActivity();
    void ApplyActivity(bool parentActive);
    // Moves the object under `parent` (null: root of its scene), moving its subtree to the
    // parent's scene when that differs.
    void MoveUnder(SceneObject* parent, int index);
    void CollectSubtree(std::vector<SceneObject*>& out);
    // Runs the destruction callbacks of the subtree and frees it.
    void DestroyNow();
    void DestroyComponentNow(Component& component);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;  // queued for the end of the frame
    bool destroying_ = false;      // destruction callbacks are running
    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t sceneSlot_ = 0;
};

// Destroys an object (with its subtree) or a component at the end of the current frame.
void Destroy(Object* target);
inline void Destroy(Object& target) {
    Destroy(&target);
}
// Destroys at once. Refused, with an error, while the engine walks the hierarchy (inside
// activation and destruction callbacks): use Destroy there.
bool DestroyImmediate(Object* target);
// Keeps a root object (and its subtree) alive when another scene is loaded.
void KeepAcrossLoads(SceneObject& root);
// Deep-copies `source` with its subtree under `parent` (null: the root of the running engine's
// active scene), copying every registered field; references into the copied tree are pointed
// at the copies. Lifecycle callbacks of the copy run once it is complete.
SceneObject& Clone(const SceneObject& source, Transform* parent = nullptr);
// Copies several trees into `scene` (under `parent`, or at its root) with one mapping, so that
// references between them point at the copies; no callback runs before every copy is complete,
// and then the roots become active in the order given.
std::vector<SceneObject*> CloneTrees(std::span<const SceneObject* const> sources, Scene& scene,
                                     Transform* parent = nullptr);

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy_) {
        if (T* t = GetComponent<T>()) return t;
    }
    for (Transform* child : transform_->Children())
        if (T* t = child->Owner().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* SceneObject::FindObjectOfType() {
    T* found = nullptr;
    FindActiveAnywhere([&found](const SceneObject& o) {
        found = o.GetComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->Parent())
        if (T* c = t->Owner().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
