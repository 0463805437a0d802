#pragma once

namespace engine {

class Component;
class SceneObject;

// The state changes of a component's lifecycle, shared by scene objects and the engine.
class ComponentLifecycle {
public:
    // The component's object has become active in a live scene: OnCreate (first time), then
    // OnEnable if the component is enabled.
    static void Activate(Component& c);
    // The component is disabled, or its object is no longer active: OnDisable if it was enabled.
    static void Deactivate(Component& c);
    // Its object has left the active hierarchy: Deactivate, and its sequences stop.
    static void LeaveHierarchy(Component& c);
    static void Enable(Component& c);
    // OnDestroy for a component whose OnCreate ran, after Deactivate.
    static void NotifyDestroy(Component& c);
};

}  // namespace engine
