#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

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

}  // namespace engine
