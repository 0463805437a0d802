#pragma once

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/TypeNames.h"

// Single-instance base for engine-side facilities (schedulers and the like) that set themselves
// up in Init() and tear down in UnInit(). Creation is serialised on a lock; the first component
// registers itself when it is created and any later copy destroys itself.
template <class T>
class MonoSingleton : public engine::Component {
public:
    using Super = engine::Component;
    static constexpr std::string_view kTypeName = TypeNames::Instantiation<"MonoSingleton", T>();

    // The instance, made on a new object "[<full type name>]" when there is none. A fresh one is
    // set up twice, by its creation hook and again here, so Init() must tolerate a repeat.
    static T* Instance() {
        // Tested outside the lock: only the main thread is expected here, and a copy made by a
        // race is destroyed by its creation hook.
        if (!_instance) {
            std::lock_guard lock(_sysLock());
            engine::Engine* engine = engine::Engine::CurrentOrNull();
            if (!engine) {
                spdlog::error("Cannot create {}: there is no engine to hold its scene object",
                              TypeNames::Full(typeid(T)));
                return nullptr;
            }
            engine::SceneObject& object = engine::SceneObject::Create(_name);
            T& component = object.AddComponent<T>();
            _instance = &component;
            object.SetName(fmt::format("[{}]", TypeNames::Full(typeid(T))));
            // Through the base: derived classes may keep Init() protected.
            static_cast<MonoSingleton&>(component).Init();
        }
        return _instance.Get();
    }

protected:
    virtual void Init() = 0;
    virtual void UnInit() = 0;

    void OnCreate() final {
        if (!_instance) {
            std::lock_guard lock(_sysLock());
            _instance = Self();
            Init();
        } else {
            engine::Destroy(this);
        }
    }
    // Only the registered instance tears down: a copy that destroys itself must not unregister
    // the instance that stays.
    void OnDestroy() final { ReleaseIfRegistered(); }
    void OnQuit() final { ReleaseIfRegistered(); }

private:
    T* Self() { return static_cast<T*>(this); }
    void ReleaseIfRegistered() {
        if (_instance.Get() != Self()) return;
        UnInit();
        _instance.Reset();
    }

    static inline engine::Ref<T> _instance;
    // Never assigned: a new instance's object starts nameless and is renamed once made.
    static inline const std::string _name;
    // Made on first use. Recursive, because Instance() holds it while the creation hook of the
    // new component takes it again.
    static std::recursive_mutex& _sysLock() {
        static std::recursive_mutex lock;
        return lock;
    }
};
