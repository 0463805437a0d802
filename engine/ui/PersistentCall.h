#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldCodecFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {

// A widget event bound in a data file: the method `method` (registered through Describe) of the
// first component of class `component` (or a subclass) on the object at `target`, a path from
// the root of the tree being read.
//   {"target": "Panel/Close", "component": "SignInUI", "method": "OnValueChange"}
struct PersistentCall {
    Ref<SceneObject> target;
    std::string component;
    std::string method;
};

// Calls every bound method; a call whose object, component or method is missing is logged.
void InvokeAll(const std::vector<PersistentCall>& calls, std::string_view eventName);

}  // namespace engine::ui

namespace engine {

template <>
struct FieldCodec<ui::PersistentCall> {
    static bool Read(const nlohmann::json& j, ui::PersistentCall& out, FieldReadContext& ctx,
                     std::string& error);
    static nlohmann::json Write(const ui::PersistentCall& v);
    static void Copy(ui::PersistentCall& dst, const ui::PersistentCall& src, const CloneMap& map);
};

template <>
struct FieldCodec<std::vector<ui::PersistentCall>> {
    static bool Read(const nlohmann::json& j, std::vector<ui::PersistentCall>& out,
                     FieldReadContext& ctx, std::string& error);
    static nlohmann::json Write(const std::vector<ui::PersistentCall>& v);
    static void Copy(std::vector<ui::PersistentCall>& dst,
                     const std::vector<ui::PersistentCall>& src, const CloneMap& map);
};

}  // namespace engine
