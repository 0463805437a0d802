#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldCodecFwd.h"
#include "engine/core/JsonWholeNumber.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Component;

// Maps each object of a source tree to its copy while a tree is cloned, so that references
// between members of the tree can be pointed into the copy.
class CloneMap {
public:
    void Add(const Object& source, Object& copy) { map_[source.Id()] = &copy; }
    // The copy of `source`, or null when `source` lies outside the cloned tree.
    Object* Find(ObjectId source) const {
        auto it = map_.find(source);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<ObjectId, Object*> map_;
};

// What a field reader may ask of the loader that is building a tree from a data file.
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
    // Resolves `path` (relative to the root of the tree being read) once the whole tree exists and
    // hands the object to `assign`, which answers false when the object does not fit the field.
    virtual void DeferReference(std::string path,
                                std::function<bool(SceneObject*, std::string& error)> assign) = 0;
};

// Reads, writes and copies one field type. The primary template covers every type that
// nlohmann-json converts; engine modules specialise it for their own types (references in
// engine/core/RefFieldCodec.h, assets in engine/resources/AssetField.h).
namespace field_detail {
// nlohmann-json's own conversion, its complaint as the error.
template <class V>
bool ReadConverted(const nlohmann::json& j, V& out, std::string& error) {
    try {
        out = j.get<V>();
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
}
}  // namespace field_detail

template <class V, class Enable>
struct FieldCodec {
    static bool Read(const nlohmann::json& j, V& out, FieldReadContext&, std::string& error) {
        return field_detail::ReadConverted(j, out, error);
    }
    static nlohmann::json Write(const V& v) { return nlohmann::json(v); }
    static void Copy(V& dst, const V& src, const CloneMap&) { dst = src; }
};

// Whole-number fields refuse a number beyond their range rather than wrap it.
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static bool Read(const nlohmann::json& j, V& out, FieldReadContext&, std::string& error) {
        if (!FitsWholeNumber<V>(j)) {
            error = "the number " + j.dump() + " does not fit the field";
            return false;
        }
        return field_detail::ReadConverted(j, out, error);
    }
    static nlohmann::json Write(const V& v) { return nlohmann::json(v); }
    static void Copy(V& dst, const V& src, const CloneMap&) { dst = src; }
};

// Enumerations are stored as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static bool Read(const nlohmann::json& j, E& out, FieldReadContext&, std::string& error) {
        if (!j.is_number_integer()) {
            error = "expected a whole number";
            return false;
        }
        if (!FitsWholeNumber<U>(j)) {
            error = "the number " + j.dump() + " does not fit the field";
            return false;
        }
        out = static_cast<E>(j.get<U>());
        return true;
    }
    static nlohmann::json Write(const E& v) { return static_cast<U>(v); }
    static void Copy(E& dst, const E& src, const CloneMap&) { dst = src; }
};

}  // namespace engine

// JSON forms of the maths types: vectors as arrays, quaternions as Euler angles in degrees
// ([x, y, z]) or as [x, y, z, w].
namespace glm {
void to_json(nlohmann::json& j, const vec2& v);
void from_json(const nlohmann::json& j, vec2& v);
void to_json(nlohmann::json& j, const vec3& v);
void from_json(const nlohmann::json& j, vec3& v);
void to_json(nlohmann::json& j, const vec4& v);
void from_json(const nlohmann::json& j, vec4& v);
void to_json(nlohmann::json& j, const quat& q);
void from_json(const nlohmann::json& j, quat& q);
}  // namespace glm
