/*
 * Runs the event bindings that come from data, and reads, writes and clones them. A binding holds
 * a target reference and two names; InvokeAll looks the component and method up by name on each
 * run, so a wrong name passes reading and shows up in the log when the event fires. The list codec
 * hands each element to the codec for a single call.
 */
#include "engine/ui/PersistentCall.h"

#include <spdlog/spdlog.h>

#include "engine/core/Component.h"
#include "engine/core/RefFieldCodec.h"

namespace engine::ui {

void InvokeAll(const std::vector<PersistentCall>& calls, std::string_view eventName) {
    for (const PersistentCall& call : calls) {
        SceneObject* target = call.target.Get();
        if (!target) {
            spdlog::warn("UI: {} is bound to {}.{} of an object that is gone", eventName,
                         call.component, call.method);
            // A broken binding is skipped, and the ones after it still run.
            continue;
        }
        const ComponentType* type = ComponentRegistry::Find(call.component);
        Component* found = nullptr;
        if (type)
            for (const auto& c : target->Components())
                if (c->Type().IsA(*type)) {
                    // The first match in component order is final: if it lacks the method, a later
                    // component of the same class is not tried.
                    found = c.get();
                    break;
                }
        // The search starts from the object's actual type, so a binding that names a base class
        // can still reach a method registered by the subclass.
        const MethodInfo* method = found ? found->Type().FindMethod(call.method) : nullptr;
        if (!method) {
            spdlog::error("UI: {} is bound to {}.{} on '{}', which has no such component or method",
                          eventName, call.component, call.method, target->Name());
            continue;
        }
        method->call(*found);
    }
}

}  // namespace engine::ui

namespace engine {

bool FieldCodec<ui::PersistentCall>::Read(const nlohmann::json& j, ui::PersistentCall& out,
                                          FieldReadContext& ctx, std::string& error) {
    if (!j.is_object() || !j.contains("target") || !j.contains("method") ||
        !j["method"].is_string()) {
        error = "a bound call needs \"target\" (a path) and \"method\" (a name)";
        return false;
    }
    out.method = j["method"].get<std::string>();
    // The name is not checked against the registry here; InvokeAll does that.
    out.component = j.value("component", std::string("Component"));
    return FieldCodec<Ref<SceneObject>>::Read(j["target"], out.target, ctx, error);
}

nlohmann::json FieldCodec<ui::PersistentCall>::Write(const ui::PersistentCall& v) {
    return {{"component", v.component}, {"method", v.method}};
}

void FieldCodec<ui::PersistentCall>::Copy(ui::PersistentCall& dst, const ui::PersistentCall& src,
                                          const CloneMap& map) {
    dst.component = src.component;
    dst.method = src.method;
    FieldCodec<Ref<SceneObject>>::Copy(dst.target, src.target, map);
}

bool FieldCodec<std::vector<ui::PersistentCall>>::Read(const nlohmann::json& j,
                                                       std::vector<ui::PersistentCall>& out,
                                                       FieldReadContext& ctx, std::string& error) {
    if (!j.is_array()) {
        error = "expected an array of bound calls";
        return false;
    }
    // Old bindings are dropped first. If the second of three entries is bad, the list keeps three
    // elements, with the first filled in and the third still empty.
    out.assign(j.size(), {});
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!FieldCodec<ui::PersistentCall>::Read(j[i], out[i], ctx, error)) return false;
    return true;
}

nlohmann::json FieldCodec<std::vector<ui::PersistentCall>>::Write(
    const std::vector<ui::PersistentCall>& v) {
    // Made an array explicitly, because a default json value is null and an empty list would then
    // not read back as an array.
    nlohmann::json j = nlohmann::json::array();
    for (const auto& c : v)
        j.push_back(FieldCodec<ui::PersistentCall>::Write(c));
    return j;
}

void FieldCodec<std::vector<ui::PersistentCall>>::Copy(std::vector<ui::PersistentCall>& dst,
                                                       const std::vector<ui::PersistentCall>& src,
                                                       const CloneMap& map) {
    dst.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i)
        FieldCodec<ui::PersistentCall>::Copy(dst[i], src[i], map);
}

}  // namespace engine
