#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/FieldCodec.h"

namespace engine {

class Component;
class Scene;
class SceneObject;
class Transform;

// Builds inert object trees from the object entries of a template or scene file (the format is
// described in Template.h). A reader fills one inert scene; on the first error it logs one line
// naming the file, the object path and the field, and the caller drops the scene, so a broken
// file never yields a half-built tree.
class TreeReader : public FieldReadContext {
public:
    // How reference paths are read: from the one root of a template ("" or "." is the root,
    // "A/B" its child A's child B), or from the roots of a scene ("Root/A/B").
    enum class References { FromRoot, FromSceneRoots };

    TreeReader(std::string_view file, Scene& scene, References references);

    // Parses a data file; absent (logged) when it is not valid JSON. Comments are allowed.
    static std::optional<nlohmann::json> Parse(std::string_view file, std::string_view text);

    // Reads one object entry with its subtree at the root of the scene; null on error (logged).
    SceneObject* ReadRoot(const nlohmann::json& entry, std::size_t index = 0);
    // Resolves the references of everything read and tells the components their fields are set;
    // false on error (logged). Call once, after the last ReadRoot.
    bool Finish();

    // Logs an error about the file as a whole and returns false.
    bool FailFile(std::string_view detail) const;

    void DeferReference(std::string path,
                        std::function<bool(SceneObject*, std::string& error)> assign) override;

    // Marks a template as being read for the span of a scope, so that a template that includes
    // itself, directly or through others, is caught instead of recursing without end.
    class Including {
    public:
        explicit Including(std::string templatePath);
        ~Including();
        Including(const Including&) = delete;
        Including& operator=(const Including&) = delete;
    };

private:
    struct Where {
        std::string object;
        std::string part;  // "transform" or "component Spinner", empty for the entry itself
        std::string field;
    };
    struct Deferred {
        std::string path;
        std::function<bool(SceneObject*, std::string&)> assign;
        Where where;
    };

    SceneObject* ReadEntry(const nlohmann::json& entry, Transform* parent, std::string parentPath,
                           std::size_t index);
    SceneObject* MakeObject(const nlohmann::json& entry, Transform* parent);
    static const ComponentType* RectTransformType();
    SceneObject* IncludeTemplate(const nlohmann::json& path, Transform* parent);
    bool ReadTransform(const nlohmann::json& fields, SceneObject& object);
    bool ReadComponent(const nlohmann::json& entry, SceneObject& object);
    bool ReadField(Component& component, std::string_view part, const std::string& name,
                   const nlohmann::json& value);
    SceneObject* Resolve(std::string_view path) const;
    bool Fail(const Where& where, std::string_view detail) const;
    bool Fail(std::string_view detail) const { return Fail(where_, detail); }

    std::string file_;
    Scene& scene_;
    References references_;
    SceneObject* firstRoot_ = nullptr;
    Where where_;
    std::vector<Deferred> deferred_;
    std::vector<Component*> loaded_;
};

}  // namespace engine
