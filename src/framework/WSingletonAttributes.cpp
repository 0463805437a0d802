/*
 * Keeps the placement paths of each type in one table, which is built on first use and so is ready
 * whenever Attach is called. Attach appends to a type's list.
 */
#include "framework/WSingletonAttributes.h"

#include <unordered_map>

namespace {

std::unordered_map<std::type_index, std::vector<WMonoSingletonPath>>& Table() {
    static std::unordered_map<std::type_index, std::vector<WMonoSingletonPath>> table;
    return table;
}

}  // namespace

void WSingletonAttributes::Attach(std::type_index type, const WMonoSingletonPath& attribute) {
    // Only the path matters to the factory; a WMonoSingletonAttribute adds nothing to keep.
    Table()[type].push_back(WMonoSingletonPath(attribute.PathInHierarchy()));
}

// Returns a copy, so a later Attach or Detach leaves the caller's list unchanged.
std::vector<WMonoSingletonPath> WSingletonAttributes::Of(std::type_index type) {
    auto it = Table().find(type);
    return it == Table().end() ? std::vector<WMonoSingletonPath>{} : it->second;
}

void WSingletonAttributes::Detach(std::type_index type) {
    Table().erase(type);
}
