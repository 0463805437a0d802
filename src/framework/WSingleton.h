#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "framework/TypeNames.h"
#include "framework/VOXA_ISingleton.h"
#include "framework/WSingletonInstance.h"

// Base of the game's managers: one component of type T, made on the first read of Instance()
// and gone with its scene. Declare a manager as
//   class VOXA_DataManager : public WSingleton<VOXA_DataManager> {
//       VOXA_COMPONENT(VOXA_DataManager, WSingleton<VOXA_DataManager>)
//   public:
//       void OnSingletonInit() override;
//   };
// and define it in its .cpp with VOXA_DEFINE_COMPONENT(VOXA_DataManager)
// (engine/core/ComponentDefinition.h).
template <class T>
class WSingleton : public engine::Component, public VOXA_ISingleton {
public:
    // Registered as "WSingleton<T>"; abstract, so data files cannot make one.
    using Super = engine::Component;
    static constexpr std::string_view kTypeName = TypeNames::Instantiation<"WSingleton", T>();

    // The manager, made (with its OnSingletonInit) on first use; null outside a running game.
    static T* Instance() { return WSingletonInstance<T>::Get(); }

    void OnSingletonInit() override {}
    virtual void Dispose() { WSingletonInstance<T>::Dispose(static_cast<T&>(*this)); }
    // Overrides must call this one.
    void OnDestroy() override { WSingletonInstance<T>::Forget(static_cast<const T&>(*this)); }
};
