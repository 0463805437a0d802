#pragma once

// What the .cpp of a component class includes: the field registry, with every codec of the
// engine's own field types (values, enumerations, references), and VOXA_DEFINE_COMPONENT.
// Headers never need it: VOXA_COMPONENT in engine/core/ComponentType.h only declares.

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/RefFieldCodec.h"

namespace engine {

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class V, class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, V C::*member) {
        using Codec = FieldCodec<V>;
        type_.fields.push_back(
            FieldInfo{.name = std::move(name),
                      .read =
                          [member](Component& c, const nlohmann::json& j, FieldReadContext& ctx,
                                   std::string& error) {
                              return Codec::Read(j, static_cast<T&>(c).*member, ctx, error);
                          },
                      .write =
                          [member](const Component& c) {
                              return Codec::Write(static_cast<const T&>(c).*member);
                          },
                      .copy =
                          [member](Component& dst, const Component& src, const CloneMap& map) {
                              Codec::Copy(static_cast<T&>(dst).*member,
                                          static_cast<const T&>(src).*member, map);
                          }});
        return *this;
    }

    template <class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Method(std::string name, void (C::*method)()) {
        type_.methods.push_back(MethodInfo{.name = std::move(name), .call = [method](Component& c) {
                                               (static_cast<T&>(c).*method)();
                                           }});
        return *this;
    }

private:
    ComponentType& type_;
};

namespace detail {

// The full description of a class declared with VOXA_COMPONENT, built once on first use.
template <class T>
const ComponentType& DefineType() {
    static ComponentType type;
    static const bool built = [] {
        DescribeClass<T>(type);
        if constexpr (requires { static_cast<void (*)(TypeBuilder<T>&)>(&T::Describe); }) {
            TypeBuilder<T> builder(type);
            T::Describe(builder);
        }
        ComponentRegistry::Add(type);
        return true;
    }();
    (void)built;
    return type;
}

}  // namespace detail

}  // namespace engine

// Defines, once, what VOXA_COMPONENT declared. In the component's .cpp, inside its namespace:
//   VOXA_DEFINE_COMPONENT(Spinner)
#define VOXA_DEFINE_COMPONENT(ClassName)                     \
    const ::engine::ComponentType& ClassName::StaticType() { \
        return ::engine::detail::DefineType<ClassName>();    \
    }                                                        \
    const ::engine::ComponentType& ClassName::Type() const { \
        return StaticType();                                 \
    }

// The same for a class kept entirely in a header (test helpers): the definitions are inline, so
// every file that includes the header may hold them.
#define VOXA_DEFINE_INLINE_COMPONENT(ClassName)                     \
    inline const ::engine::ComponentType& ClassName::StaticType() { \
        return ::engine::detail::DefineType<ClassName>();           \
    }                                                               \
    inline const ::engine::ComponentType& ClassName::Type() const { \
        return StaticType();                                        \
    }
