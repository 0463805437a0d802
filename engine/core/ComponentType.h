#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {

class Component;

// One data field of a component class: how it is read from a data file, written back, and
// copied (with references remapped) when an object is cloned.
struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const nlohmann::json&, FieldReadContext&, std::string& error)>
        read;
    std::function<nlohmann::json(const Component&)> write;
    std::function<void(Component& dst, const Component& src, const CloneMap&)> copy;
};

// A method that can be called by name (delayed calls, button bindings in data).
struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
};

// Everything the engine knows about one component class: its name in data files, how to make
// one, its data fields and its callable methods (its base classes' included), and which frame
// callbacks it overrides so that the frame loop only visits components that have work.
class ComponentType {
public:
    std::string name;
    std::type_index type = typeid(void);
    const ComponentType* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // null for abstract classes
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    bool hasUpdate = false;
    bool hasLateUpdate = false;
    bool hasFixedStep = false;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    bool IsA(const ComponentType& other) const;
};

// Collects a class's fields and methods; handed to the class's static Describe.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class V, class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, V C::*member) {
        using Codec = FieldCodec<V>;
        type_.fields.push_back(FieldInfo{
            std::move(name),
            [member](Component& c, const nlohmann::json& j, FieldReadContext& ctx,
                     std::string& error) {
                return Codec::Read(j, static_cast<T&>(c).*member, ctx, error);
            },
            [member](const Component& c) { return Codec::Write(static_cast<const T&>(c).*member); },
            [member](Component& dst, const Component& src, const CloneMap& map) {
                Codec::Copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member, map);
            }});
        return *this;
    }

    template <class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Method(std::string name, void (C::*method)()) {
        type_.methods.push_back(MethodInfo{
            std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }

private:
    ComponentType& type_;
};

// Registry of component classes by their data-file name.
class ComponentRegistry {
public:
    static void Add(const ComponentType& type);
    static const ComponentType* Find(std::string_view name);
    static std::vector<const ComponentType*> All();
};

template <class T>
const ComponentType& TypeOf();

}  // namespace engine

// Declares a component class to the engine. Put it first in the class body:
//   class Spinner : public engine::Component { VOXA_COMPONENT(Spinner, engine::Component) ... };
// Data fields and named methods come from an optional
//   static void Describe(engine::TypeBuilder<Spinner>& t);
#define VOXA_COMPONENT(ClassName, BaseName)                   \
public:                                                       \
    using Super = BaseName;                                   \
    static constexpr std::string_view kTypeName = #ClassName; \
    const ::engine::ComponentType& Type() const override {    \
        return ::engine::TypeOf<ClassName>();                 \
    }                                                         \
                                                              \
private:
