#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "framework/WSingletonAttributes.h"

// Finds or makes the single instance of a manager component on first use. Main thread only.
class WSingletonCreator {
public:
    // With the switch on, singletons are made even when no game is running. The game never sets
    // it; tests do.
    static bool IsUnitTestMode();
    static void SetUnitTestMode(bool on);

    // True while an engine exists and has not been shut down.
    static bool IsGameRunning();

    // The component of type T already in the loaded scenes, else a new one (placed where T's
    // path attribute says, or on a new root object named after T) that has run its
    // OnSingletonInit. Null outside a running game unless unit-test mode is on.
    template <class T>
    static T* CreateMonoSingleton();

    // A new T on the object at `path` (made as needed), else on a new root object
    // "Singleton of <T>".
    template <class T>
    static T* CreateComponentOnSceneObject(std::string_view path, bool dontDestroy);

    // Walks a "/"-separated path of object names: the first part anywhere in the loaded scenes
    // (or among the children of `root`), each further part among the children of the previous.
    // With `build`, missing objects are made. Null for an empty path or a missing part.
    // `dontDestroy` is accepted for the callers' sake: nothing made here outlives its scene.
    static engine::SceneObject* FindSceneObject(engine::SceneObject* root, std::string_view path,
                                                bool build, bool dontDestroy);
    static engine::SceneObject* FindSceneObject(engine::SceneObject* root,
                                                std::span<const std::string> subPath, int index,
                                                bool build, bool dontDestroy);

private:
    static bool CanCreateObjects(std::string_view what);
};

template <class T>
T* WSingletonCreator::CreateMonoSingleton() {
    if (!IsUnitTestMode() && !IsGameRunning()) return nullptr;
    // A manager whose creation is still under way is found here as well: managers that read
    // each other's Instance during their set-up get the half-made one, not a second copy.
    if (T* present = engine::SceneObject::FindObjectOfType<T>()) return present;
    if (!CanCreateObjects(T::kTypeName)) return nullptr;

    T* instance = nullptr;
    const std::vector<WMonoSingletonPath> placements = WSingletonAttributes::Of<T>();
    if (!placements.empty())
        instance = CreateComponentOnSceneObject<T>(placements.front().PathInHierarchy(), true);
    if (!instance)
        instance =
            &engine::SceneObject::Create(std::string(T::kTypeName)).template AddComponent<T>();
    instance->OnSingletonInit();
    return instance;
}

template <class T>
T* WSingletonCreator::CreateComponentOnSceneObject(std::string_view path, bool dontDestroy) {
    if (!CanCreateObjects(T::kTypeName)) return nullptr;
    engine::SceneObject* object = FindSceneObject(nullptr, path, true, dontDestroy);
    if (!object) object = &engine::SceneObject::Create("Singleton of " + std::string(T::kTypeName));
    return &object->template AddComponent<T>();
}
