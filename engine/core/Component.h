#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {

class SceneObject;
class Transform;
class Engine;
struct Collision;
class Collider;

// Behaviour attached to a scene object. The engine calls, in this order: OnCreate once, when the
// component first becomes active (at once for an active object, else at its first activation);
// OnEnable on each activation; OnStart once before the first OnUpdate; OnFixedStep, OnUpdate and
// OnLateUpdate while active; OnDisable on deactivation; OnDestroy at destruction (only for a
// component whose OnCreate ran); OnQuit when the application quits.
class Component : public Object {
public:
    static constexpr std::string_view kTypeName = "Component";
    using Super = void;

    Component() = default;
    ~Component() override;

    virtual const ComponentType& Type() const = 0;

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    Engine* GetEngine() const;

    // A disabled component keeps its object's activity but gets no OnEnable/OnUpdate calls.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy of a running scene.
    bool IsActiveAndEnabled() const { return enabledState_; }

    // Timed sequences owned by this component. They can start once its object is active (from
    // OnCreate on) and stop when the object is deactivated or the component destroyed; disabling
    // the component alone leaves them running.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    // Calls the method registered under `method` after `delaySec` game seconds, on the main thread.
    // Safe to call from any thread. Cancelled when the component is destroyed.
    void Invoke(std::string method, float delaySec);
    void CancelInvoke(std::string_view method);
    void CancelAllInvokes();

    // Lifecycle and engine callbacks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnQuit() {}
    // After the data fields have been set from a data file or copied by a clone.
    virtual void OnFieldsLoaded() {}
    // Spawn-pool notifications.
    virtual void OnSpawn() {}
    virtual void OnDespawn() {}
    // Physics contacts. After each fixed step's simulation (so after every OnFixedStep of that
    // step and before the frame's OnUpdate) the physics world reports each pair of colliders
    // that started touching, once, and again only after the two came apart; only pairs with a
    // rigid body on at least one side count. OnTriggerEnter is called when either collider is a
    // trigger, else OnCollisionEnter, on every enabled component of each collider's object and
    // of its rigid body's object, active in the hierarchy at the time of the call.
    //
    // A handler may destroy, deactivate or disable anything, and create or clone objects (their
    // colliders join from the next step). Once either collider is disabled, inactive or on an
    // object given to Destroy (which stays until the end of the frame), the calls still due for
    // that contact are dropped; a contact whose trigger flags a handler switched before its turn
    // is not delivered at all. Other contacts of the step go on as long as their colliders
    // qualify.
    //
    // `other` and `collision` are valid for the span of the call only (`other` not even that
    // after the handler itself used DestroyImmediate on it): a later handler, or the end of the
    // frame, may destroy what they name. To use them later, keep a Ref<Collider> or a copy of
    // the Collision, whose references read null once their targets are gone.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class ComponentLifecycle;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;       // OnCreate has run
    bool started_ = false;       // OnStart has run
    bool startQueued_ = false;   // waiting for its OnStart
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not since
    // Where the component sits in the engine's list of each frame callback; -1 while not listed.
    struct BehaviourSlots {
        int update = -1;
        int lateUpdate = -1;
        int fixedStep = -1;
    };
    BehaviourSlots listSlots_;
};

// A class that declares itself with VOXA_COMPONENT (not one that only inherits the declaration).
template <class T>
concept DeclaredComponent = std::is_same_v<typename T::DeclaredClass, T>;

namespace detail {

// The parts of a class's description that need nothing but the class: its name, its base,
// how to make one and which frame callbacks it overrides. Fields and methods come on top in the
// file that defines the class (engine/core/ComponentDefinition.h).
template <class T>
void DescribeClass(ComponentType& t) {
    t.name = std::string(T::kTypeName);
    t.type = typeid(T);
    using Base = typename T::Super;
    if constexpr (!std::is_same_v<Base, Component>) t.InheritFrom(TypeOf<Base>());
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    t.hasUpdate = !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
    t.hasLateUpdate = !std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>;
    t.hasFixedStep = !std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>;
}

// A class template base (WSingleton<T> and the like) names itself through kTypeName and Super
// without VOXA_COMPONENT; it has no fields of its own, so its description is complete here.
template <class T>
const ComponentType& UndeclaredType() {
    static_assert(
        !requires { static_cast<void (*)(TypeBuilder<T>&)>(&T::Describe); },
        "a class with a Describe declares itself with VOXA_COMPONENT");
    static ComponentType type;
    static const bool built = (DescribeClass<T>(type), ComponentRegistry::Add(type), true);
    (void)built;
    return type;
}

}  // namespace detail

template <class T>
const ComponentType& TypeOf() {
    static_assert(std::is_base_of_v<Component, T>);
    if constexpr (DeclaredComponent<T>)
        return T::StaticType();
    else
        return detail::UndeclaredType<T>();
}

// Registers a component class so that data files can name it.
template <class T>
void RegisterComponent() {
    (void)TypeOf<T>();
}

}  // namespace engine
