/*
 * Holds the untemplated half of singleton creation: the test switch, the engine checks and the
 * walk that finds or builds a path of scene objects. The string overload of FindSceneObject splits
 * the path into names, and the span overload goes down one level for each name.
 */
#include "framework/WSingletonCreator.h"

#include <spdlog/spdlog.h>

#include <vector>

namespace {
bool unitTestMode = false;
}

bool WSingletonCreator::IsUnitTestMode() {
    return unitTestMode;
}

void WSingletonCreator::SetUnitTestMode(bool on) {
    unitTestMode = on;
}

bool WSingletonCreator::IsGameRunning() {
    const engine::Engine* engine = engine::Engine::CurrentOrNull();
    return engine && engine->IsRunning();
}

// Asks only for an engine, not a running one, so unit-test mode can create objects while
// IsGameRunning is false.
bool WSingletonCreator::CanCreateObjects(std::string_view what) {
    if (engine::Engine::CurrentOrNull()) return true;
    spdlog::error("Cannot create the singleton {}: there is no engine to hold its scene object",
                  what);
    return false;
}

engine::SceneObject* WSingletonCreator::FindSceneObject(engine::SceneObject* root,
                                                        std::string_view path, bool build,
                                                        bool dontDestroy) {
    if (path.empty()) return nullptr;
    // Empty parts ("A//B", a trailing "/") name nothing; they are skipped rather than turned
    // into objects without a name.
    std::vector<std::string> parts;
    // For "A//B" start takes the values 0, 2 and 3, giving A, an empty part and B; it then becomes
    // 5, past the size of 4, and the loop ends.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    if (parts.empty()) return nullptr;
    return FindSceneObject(root, parts, 0, build, dontDestroy);
}

engine::SceneObject* WSingletonCreator::FindSceneObject(engine::SceneObject* root,
                                                        std::span<const std::string> subPath,
                                                        int index, bool build, bool dontDestroy) {
    // Past this check the loop runs at least once, so the final return never hands back a null
    // root.
    if (index < 0 || static_cast<std::size_t>(index) >= subPath.size()) return nullptr;
    for (auto i = static_cast<std::size_t>(index); i < subPath.size(); ++i) {
        const std::string& name = subPath[i];
        engine::SceneObject* found = nullptr;
        if (root) {
            if (engine::Transform* child = root->GetTransform().FindChild(name))
                found = &child->Owner();
        } else {
            // Reached for the first name only: after one pass root is set and the search narrows
            // to its children.
            found = engine::SceneObject::Find(name);
        }
        if (!found && build && (root || CanCreateObjects(name)))
            found = &engine::SceneObject::Create(name, root ? &root->GetTransform() : nullptr);
        if (!found) return nullptr;
        root = found;
    }
    return root;
}
