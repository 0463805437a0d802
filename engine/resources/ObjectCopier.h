#pragma once

#include <span>
#include <vector>

namespace engine {

class Scene;
class SceneObject;
class Transform;

// Deep-copies several trees at once into a given scene, with one map for all of them, so that
// references from one tree into another point at the copies. Every copy is complete (fields
// copied, OnFieldsLoaded called) before the first root is activated, so no lifecycle callback
// sees a half-made set; roots are then activated in the given order. This is how a data scene
// fills the live scene, and how a template includes another one.
class ObjectCopier {
public:
    // The copies of `sources`, in order, under `parent` (null: at the root of `scene`).
    static std::vector<SceneObject*> Copy(std::span<const SceneObject* const> sources, Scene& scene,
                                          Transform* parent = nullptr);
};

}  // namespace engine
