#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class SceneObject;
class Transform;
class ComponentType;

// Owns a set of scene objects. A live scene belongs to a running engine and its components get
// lifecycle callbacks; an inert scene (engine null) holds templates and never runs anything.
class Scene {
public:
    Scene(std::string name, int buildIndex, Engine* engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    bool IsLive() const { return engine_ != nullptr; }
    Engine* GetEngine() const { return engine_; }

    // A new active object at the root, or under `parent` (which must belong to this scene).
    // `transformType` picks a subclass of Transform for the new object (UI rectangles); null
    // gives a plain Transform.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr,
                              const ComponentType* transformType = nullptr);

    std::vector<SceneObject*> Roots() const;
    std::vector<Transform*>& RootTransforms() { return roots_; }
    std::size_t ObjectCount() const { return objects_.size(); }
    // Every object (an order that only changes when objects come or go).
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;
    // Depth-first over the roots in sibling order: the first object active in the hierarchy that
    // satisfies `match`.
    SceneObject* FindActive(const std::function<bool(const SceneObject&)>& match) const;

private:
    friend class SceneObject;
    friend class Engine;
    friend class SceneManager;
    friend void KeepAcrossLoads(SceneObject&);

    void Adopt(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> Release(SceneObject& object);
    // Destroys every object without callbacks (inert scenes, tear-down after callbacks ran).
    void Clear();

    std::string name_;
    int buildIndex_;
    Engine* engine_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Transform*> roots_;
};

}  // namespace engine
