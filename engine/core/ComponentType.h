#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
// Defined in engine/core/FieldInfo.h: only the files that read or copy fields need it.
struct FieldInfo;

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
    ComponentType();
    ~ComponentType();
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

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
    // Makes `baseType` this type's base and starts from its fields and methods.
    void InheritFrom(const ComponentType& baseType);
};

// Collects a class's fields and methods; handed to the class's static Describe. Defined in
// engine/core/ComponentDefinition.h, which the file that defines the class includes.
template <class T>
class TypeBuilder;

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

// Declares a component class to the engine. Put it first in the class body, and define the class
// once with VOXA_DEFINE_COMPONENT (engine/core/ComponentDefinition.h) in its .cpp:
//   class Spinner : public engine::Component { VOXA_COMPONENT(Spinner, engine::Component) ... };
// Data fields and named methods come from an optional
//   static void Describe(engine::TypeBuilder<Spinner>& t);
// defined in the same .cpp. The declaration names no field type, so a header holding a component
// needs nothing of JSON.
#define VOXA_COMPONENT(ClassName, BaseName)                   \
public:                                                       \
    using Super = BaseName;                                   \
    using DeclaredClass = ClassName;                          \
    static constexpr std::string_view kTypeName = #ClassName; \
    static const ::engine::ComponentType& StaticType();       \
    const ::engine::ComponentType& Type() const override;     \
                                                              \
private:
