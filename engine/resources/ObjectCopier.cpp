#include "engine/resources/ObjectCopier.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

using ObjectPairs = std::vector<std::pair<const SceneObject*, SceneObject*>>;

SceneObject& CopyTree(const SceneObject& source, Scene& scene, Transform* parent, bool isRoot,
                      CloneMap& map, ObjectPairs& pairs) {
    SceneObject& copy = scene.CreateObject(source.Name(), parent);
    // Roots wait inactive until every tree is complete; below them the source's flags can be
    // taken at once because an inactive parent keeps them from running.
    copy.SetActive(isRoot ? false : source.ActiveSelf());
    copy.SetTag(source.Tag());
    map.Add(source, copy);
    map.Add(source.GetTransform(), copy.GetTransform());
    pairs.emplace_back(&source, &copy);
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

std::vector<SceneObject*> ObjectCopier::Copy(std::span<const SceneObject* const> sources,
                                             Scene& scene, Transform* parent) {
    CloneMap map;
    ObjectPairs pairs;
    std::vector<SceneObject*> roots;
    roots.reserve(sources.size());
    for (const SceneObject* source : sources)
        roots.push_back(&CopyTree(*source, scene, parent, true, map, pairs));
    for (auto [from, to] : pairs) {
        for (const auto& original : from->Components()) {
            auto* copy = static_cast<Component*>(map.Find(original->Id()));
            if (!copy) continue;
            for (const FieldInfo& field : original->Type().fields)
                field.copy(*copy, *original, map);
            copy->OnFieldsLoaded();
        }
    }
    // A root's callbacks may destroy another root (at the end of the frame), so hold them weakly.
    std::vector<Ref<SceneObject>> waiting(roots.begin(), roots.end());
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (SceneObject* root = waiting[i].Get()) root->SetActive(sources[i]->ActiveSelf());
    return roots;
}

}  // namespace engine
