#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {

// Casts by the engine's own class records instead of dynamic_cast, which the UI would otherwise
// do for every component of every object every frame. T must be a declared component class.
template <class T>
T* As(Component* c) {
    static const ComponentType& type = TypeOf<T>();
    return c && c->Type().IsA(type) ? static_cast<T*>(c) : nullptr;
}

template <class T>
const T* As(const Component* c) {
    return As<T>(const_cast<Component*>(c));
}

// The first component of class T (or a subclass) on `o`.
template <class T>
T* FindOn(const SceneObject& o) {
    for (const auto& c : o.Components())
        if (T* t = As<T>(c.get())) return t;
    return nullptr;
}

}  // namespace engine::ui
