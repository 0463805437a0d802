#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "framework/TypeNames.h"
#include "framework/VOXA_ISingleton.h"
#include "framework/WSingletonInstance.h"

// WSingleton<T> for classes that must not be made directly: the same single instance, made on
// first use and gone with its scene; only derived classes can construct the base.
template <class T>
class WMonoSingleton : public engine::Component, public VOXA_ISingleton {
public:
    using Super = engine::Component;
    static constexpr std::string_view kTypeName = TypeNames::Instantiation<"WMonoSingleton", T>();

    static T* Instance() { return WSingletonInstance<T>::Get(); }

    void OnSingletonInit() override {}
    virtual void Dispose() { WSingletonInstance<T>::Dispose(static_cast<T&>(*this)); }
    // Overrides must call this one.
    void OnDestroy() override { WSingletonInstance<T>::Forget(static_cast<const T&>(*this)); }

protected:
    WMonoSingleton() = default;
};
