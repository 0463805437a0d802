#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

// A reference field holds, in a data file, the path of an object inside the tree being read
// (null for none); it is resolved once the whole tree exists. It is not written back. A clone's
// reference into the cloned tree points at the copy, one that leads outside keeps its target.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const nlohmann::json& j, Ref<T>& out, FieldReadContext& ctx,
                     std::string& error) {
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        if (!j.is_string()) {
            error = "expected a path inside the template";
            return false;
        }
        ctx.DeferReference(j.get<std::string>(), [&out](SceneObject* o, std::string& err) {
            if constexpr (std::is_same_v<T, SceneObject>) {
                out = Ref<T>(o);
                return true;
            } else if constexpr (std::is_same_v<T, Transform>) {
                out = Ref<T>(&o->GetTransform());
                return true;
            } else {
                T* c = o->GetComponent<T>();
                if (!c) err = "the object '" + o->Name() + "' has no component of the field's type";
                out = Ref<T>(c);
                return c != nullptr;
            }
        });
        return true;
    }
    static nlohmann::json Write(const Ref<T>&) { return nullptr; }
    static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& map) {
        Object* copy = map.Find(src.Id());
        dst = copy ? Ref<T>(static_cast<T*>(copy)) : src;
    }
};

template <class T>
struct FieldCodec<std::vector<Ref<T>>> {
    static bool Read(const nlohmann::json& j, std::vector<Ref<T>>& out, FieldReadContext& ctx,
                     std::string& error) {
        if (!j.is_array()) {
            error = "expected an array of paths";
            return false;
        }
        out.assign(j.size(), Ref<T>{});
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<Ref<T>>::Read(j[i], out[i], ctx, error)) return false;
        }
        return true;
    }
    static nlohmann::json Write(const std::vector<Ref<T>>&) { return nullptr; }
    static void Copy(std::vector<Ref<T>>& dst, const std::vector<Ref<T>>& src,
                     const CloneMap& map) {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i)
            FieldCodec<Ref<T>>::Copy(dst[i], src[i], map);
    }
};

}  // namespace engine
