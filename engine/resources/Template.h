#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/AssetKind.h"

namespace engine {

// An object tree kept outside every scene, made from a data file "<path>.prefab.json", and copied
// into the running game by Instantiate. The tree lives in an inert scene of its own, so none of
// its components ever runs; only the copies do.
//
// File format: one object entry, the template's root. An object entry is a JSON object:
//
//   {"name": "Floor_Empty",                 required unless "template" is given
//    "tag": "Untagged",                     optional, default "Untagged"
//    "active": true,                        optional, default true
//    "transform": {"position": [0, 0, 0],   optional; local values, each key optional:
//                  "rotation": [0, 90, 0],    Euler degrees, or a quaternion [x, y, z, w]
//                  "scale": [1, 1, 1]},
//    "components": [                        optional; added in order
//        {"type": "Spinner",                  a registered component class
//         "enabled": true,                    optional, default true
//         "speed": 2.5,                       every other key is a field of the class
//         "target": "Ring/Sub",               a reference: a path inside the template
//         "debris": "VOXA/Prefabs/Debris"}],  an asset field: the asset's path
//    "children": [ ...object entries... ]}  optional
//
// An entry may instead include another template: {"template": "VOXA/Prefabs/Other", ...}. It
// copies that template's tree; "name", "tag", "active" and the "transform" keys given replace
// the included root's values, and "components" and "children" are added to it. A template that
// includes itself, directly or through others, is broken.
//
// References are paths relative to the template's root: "" or "." is the root itself, "A/B" is
// child A's child B (direct children, by exact name; the first of equal names). Unknown keys,
// unknown component classes or fields, values of the wrong kind and references that lead
// nowhere make the file broken: one error line names the file, the object path and the field,
// e.g.
//   VOXA/Prefabs/Floor.prefab.json: object "Floor/Ring": component Spinner: unknown field "sped"
// and the template is absent. JSON comments are allowed.
class Template {
public:
    // Reads a template file; null (with the error logged) when it is broken.
    static std::shared_ptr<const Template> Read(const AssetFile& file);

    const std::string& Path() const { return path_; }
    const SceneObject& Root() const { return *root_; }

    // Copies the tree under `parent` (null: the root of the running engine's active scene). The
    // copy's references point into the copy, and its callbacks run once it is complete.
    SceneObject& Instantiate(Transform* parent = nullptr) const;

private:
    Template(std::string path, std::unique_ptr<Scene> scene, SceneObject& root);

    std::string path_;
    std::unique_ptr<Scene> scene_;
    SceneObject* root_;
};

template <>
struct AssetKind<Template> {
    static constexpr std::string_view kName = "template";
    static constexpr std::string_view kSuffixes[] = {".prefab.json"};
    static std::shared_ptr<const Template> Load(const AssetFile& file) {
        return Template::Read(file);
    }
};

}  // namespace engine
