#pragma once

#include <typeindex>
#include <vector>

#include "framework/WMonoSingletonPath.h"

// The placement attributes attached to singleton types, in the order they were attached.
// C++ classes carry no attributes, so a type's attributes live in this table, keyed by type.
// Main thread only.
class WSingletonAttributes {
public:
    template <class T>
    static void Attach(const WMonoSingletonPath& attribute) {
        Attach(typeid(T), attribute);
    }
    static void Attach(std::type_index type, const WMonoSingletonPath& attribute);

    template <class T>
    static std::vector<WMonoSingletonPath> Of() {
        return Of(typeid(T));
    }
    static std::vector<WMonoSingletonPath> Of(std::type_index type);

    // Drops every attribute of `type`.
    static void Detach(std::type_index type);
};
