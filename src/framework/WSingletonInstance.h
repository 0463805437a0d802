#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/WSingletonCreator.h"

// The registered instance of manager T, shared by WSingleton<T> and WMonoSingleton<T>. Held as
// a weak handle: a destroyed manager reads as absent and is made anew on the next read.
template <class T>
class WSingletonInstance {
public:
    static T* Get() {
        if (!instance) {
            // Stored only once the factory has returned, that is after OnSingletonInit: reads
            // made during the set-up find the half-made component through the scene instead.
            T* made = WSingletonCreator::CreateMonoSingleton<T>();
            instance = made;
        }
        return instance.Get();
    }

    // Forgets `component` if it is the registered instance. A copy that goes away leaves the
    // registration of the real one alone.
    static void Forget(const T& component) {
        if (!instance || instance.Get() == &component) instance.Reset();
    }

    // Removes the manager's object: at the end of the frame normally; at once, with every
    // ancestor up to the root, in unit-test mode.
    static void Dispose(T& component) {
        engine::SceneObject& owner = component.Owner();
        if (!WSingletonCreator::IsUnitTestMode()) {
            engine::Destroy(owner);
            return;
        }
        const bool registered = instance.Get() == &component;
        std::vector<engine::Ref<engine::SceneObject>> chain;
        for (engine::Transform* t = &owner.GetTransform(); t; t = t->Parent())
            chain.emplace_back(&t->Owner());
        // `component` is gone after the first destruction; only the handles are used from here.
        for (const engine::Ref<engine::SceneObject>& link : chain) {
            engine::SceneObject* object = link.Get();
            if (!object) continue;
            // Refused inside engine callbacks (logged there); the object then goes at the end of
            // the frame instead.
            if (!engine::DestroyImmediate(object)) engine::Destroy(object);
        }
        if (registered) instance.Reset();
    }

private:
    static inline engine::Ref<T> instance;
};
