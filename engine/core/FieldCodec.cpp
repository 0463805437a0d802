/*
 * Converts glm vectors and rotations to and from JSON arrays. The readers share one length check
 * that throws a JSON exception, which ReadConverted in the header turns into an error text,
 * leaving the field as it was.
 */
#include "engine/core/FieldCodec.h"

#include "engine/core/Transform.h"

namespace glm {
namespace {

// Fills N floats in a row from `out`, so callers passing &v.x rely on the members being adjacent.
template <int N>
void ReadFloats(const nlohmann::json& j, float* out) {
    if (!j.is_array() || j.size() != N)
        throw nlohmann::json::type_error::create(
            302, "expected an array of " + std::to_string(N) + " numbers", &j);
    for (int i = 0; i < N; ++i)
        out[i] = j[static_cast<std::size_t>(i)].get<float>();
}

}  // namespace

void to_json(nlohmann::json& j, const vec2& v) {
    j = {v.x, v.y};
}
void from_json(const nlohmann::json& j, vec2& v) {
    ReadFloats<2>(j, &v.x);
}
void to_json(nlohmann::json& j, const vec3& v) {
    j = {v.x, v.y, v.z};
}
void from_json(const nlohmann::json& j, vec3& v) {
    ReadFloats<3>(j, &v.x);
}
void to_json(nlohmann::json& j, const vec4& v) {
    j = {v.x, v.y, v.z, v.w};
}
void from_json(const nlohmann::json& j, vec4& v) {
    ReadFloats<4>(j, &v.x);
}

void to_json(nlohmann::json& j, const quat& q) {
    const vec3 e = engine::EulerFromQuat(q);
    j = {e.x, e.y, e.z};
}

void from_json(const nlohmann::json& j, quat& q) {
    if (j.is_array() && j.size() == 4) {
        float v[4];
        ReadFloats<4>(j, v);
        // The array holds x, y, z, w, but this constructor takes w first.
        q = quat(v[3], v[0], v[1], v[2]);
        return;
    }
    vec3 e;
    ReadFloats<3>(j, &e.x);
    q = engine::QuatFromEuler(e);
}

}  // namespace glm
