#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/resources/AssetKind.h"

namespace engine {

class SceneObject;

// The contents of a scene file "VOXA/Scenes/<name>.scene.json", read once into an inert scene and
// copied into a live scene each time the scene is loaded.
//
// File format: {"name": "LogoScene", "objects": [object entries]}, the object entries as in a
// template file (see Template.h). "name" is optional. References are paths that start with the
// name of a root object: "Managers/Sound" is the child "Sound" of the root "Managers".
class SceneData {
public:
    // Reads a scene file; null (with the error logged) when it is broken.
    static std::shared_ptr<const SceneData> Read(const AssetFile& file);

    const std::string& Path() const { return path_; }
    const std::vector<const SceneObject*>& Roots() const { return roots_; }

    // Copies every root into `scene`. Callbacks run only once all of them are complete; the roots
    // are then activated in file order.
    void Populate(Scene& scene) const;

private:
    SceneData(std::string path, std::unique_ptr<Scene> scene);

    std::string path_;
    std::unique_ptr<Scene> scene_;
    std::vector<const SceneObject*> roots_;
};

template <>
struct AssetKind<SceneData> {
    static constexpr std::string_view kName = "scene";
    static constexpr std::string_view kSuffixes[] = {".scene.json"};
    static std::shared_ptr<const SceneData> Load(const AssetFile& file) {
        return SceneData::Read(file);
    }
};

}  // namespace engine
