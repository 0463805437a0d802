/*
 * Describes component classes at run time and keeps one map from data-file name to description. A
 * type starts from a copy of its base's fields and methods, so a name search covers inherited
 * members in one flat list, while IsA follows the base pointers.
 */
#include "engine/core/ComponentType.h"

#include <map>

#include "engine/core/FieldInfo.h"

namespace engine {
namespace {

std::map<std::string, const ComponentType*, std::less<>>& Registry() {
    static std::map<std::string, const ComponentType*, std::less<>> registry;
    return registry;
}

}  // namespace

// Defined here because a vector of FieldInfo can only be destroyed where FieldInfo is complete.
ComponentType::ComponentType() = default;
ComponentType::~ComponentType() = default;

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view methodName) const {
    for (const MethodInfo& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

bool ComponentType::IsA(const ComponentType& other) const {
    for (const ComponentType* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// Replaces both lists, so it must run before the class adds members of its own.
void ComponentType::InheritFrom(const ComponentType& baseType) {
    base = &baseType;
    fields = baseType.fields;
    methods = baseType.methods;
}

// Stores the address, not a copy, so the type must outlive its entry; a later type of the same
// name replaces the earlier one.
void ComponentRegistry::Add(const ComponentType& type) {
    Registry()[type.name] = &type;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> all;
    for (auto& [name, type] : Registry())
        all.push_back(type);
    return all;
}

}  // namespace engine
