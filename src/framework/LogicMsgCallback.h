#pragma once

#include <concepts>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/MsgValue.h"

// The operation a logic message calls: a member function bound to an engine object, or a plain
// function. Two callbacks are equal when they name the same target object and the same
// operation, so a registration can be found again by building the same callback.
//   LogicMsgCallback(this, &VOXA_GameLoader::SetBGVolume)
class LogicMsgCallback {
public:
    using Function = void (*)(const MsgParams&);

    // Absent: registering or removing it does nothing.
    LogicMsgCallback() = default;
    LogicMsgCallback(Function function);
    template <class C, class M>
    requires std::derived_from<C, engine::Object> && std::derived_from<C, M> LogicMsgCallback(
        C* target, void (M::*method)(const MsgParams&));

    explicit operator bool() const { return binding_ != nullptr; }
    // Calls the operation; a member of a destroyed target is not called.
    void operator()(const MsgParams& params) const;
    friend bool operator==(const LogicMsgCallback& a, const LogicMsgCallback& b);

private:
    struct Binding {
        virtual ~Binding() = default;
        virtual void Call(const MsgParams& params) const = 0;
        virtual bool Same(const Binding& other) const = 0;
    };
    struct FunctionBinding;
    template <class M>
    struct MemberBinding;

    // Immutable once made, so copies share it.
    std::shared_ptr<const Binding> binding_;
};

template <class M>
struct LogicMsgCallback::MemberBinding final : Binding {
    MemberBinding(engine::Ref<engine::Object> t, M* o, void (M::*m)(const MsgParams&))
        : target(t), object(o), method(m) {}

    void Call(const MsgParams& params) const override {
        if (target) (object->*method)(params);
    }
    bool Same(const Binding& other) const override {
        const auto* o = dynamic_cast<const MemberBinding*>(&other);
        return o && o->target.Id() == target.Id() && o->method == method;
    }

    engine::Ref<engine::Object> target;  // identity and liveness
    M* object;                           // the same object, seen as the method's class
    void (M::*method)(const MsgParams&);
};

template <class C, class M>
requires std::derived_from<C, engine::Object> && std::derived_from<C, M>
LogicMsgCallback::LogicMsgCallback(C* target, void (M::*method)(const MsgParams&)) {
    if (target && method)
        binding_ = std::make_shared<MemberBinding<M>>(
            engine::Ref<engine::Object>(static_cast<engine::Object*>(target)),
            static_cast<M*>(target), method);
}
