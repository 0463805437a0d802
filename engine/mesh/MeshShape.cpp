/*
 * Makes mesh shapes in code and converts them to and from JSON. One table links kinds and names in
 * both directions, so what to_json writes as a kind is found again by from_json. Errors in the
 * data leave from_json as nlohmann exceptions.
 */
#include "engine/mesh/MeshShape.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine {
namespace {

// These names are the data format, so renaming one breaks files that use it. A new kind needs an
// entry and a larger array size.
constexpr std::array<std::pair<MeshKind, std::string_view>, 6> kKindNames{{
    {MeshKind::RingArc, "RingArc"},
    {MeshKind::Cylinder, "Cylinder"},
    {MeshKind::Sphere, "Sphere"},
    {MeshKind::Box, "Box"},
    {MeshKind::Cone, "Cone"},
    {MeshKind::Quad, "Quad"},
}};

// An absent or null member leaves `out` alone; a value of the wrong type throws.
template <class V>
void ReadIfPresent(const nlohmann::json& j, const char* key, V& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) out = it->get<V>();
}

}  // namespace

// Each factory starts from the defaults, which matters for operator==: it also compares parameters
// that the kind doesn't use.
MeshShape MeshShape::RingArc(float arcDegrees, float innerRadius, float outerRadius,
                             float thickness) {
    MeshShape s;
    s.kind = MeshKind::RingArc;
    s.arcDegrees = arcDegrees;
    s.innerRadius = innerRadius;
    s.outerRadius = outerRadius;
    s.thickness = thickness;
    return s;
}

MeshShape MeshShape::Cylinder(float radius) {
    MeshShape s;
    s.kind = MeshKind::Cylinder;
    s.radius = radius;
    return s;
}

MeshShape MeshShape::Sphere(float radius) {
    MeshShape s;
    s.kind = MeshKind::Sphere;
    s.radius = radius;
    return s;
}

MeshShape MeshShape::Box(glm::vec3 size) {
    MeshShape s;
    s.kind = MeshKind::Box;
    s.size = size;
    return s;
}

MeshShape MeshShape::Cone(float radius, float height) {
    MeshShape s;
    s.kind = MeshKind::Cone;
    s.radius = radius;
    s.height = height;
    return s;
}

std::string_view MeshKindName(MeshKind kind) {
    for (const auto& [k, name] : kKindNames)
        if (k == kind) return name;
    return "?";
}

// The match is exact, so "box" finds nothing.
std::optional<MeshKind> MeshKindFromName(std::string_view name) {
    for (const auto& [k, n] : kKindNames)
        if (n == name) return k;
    return std::nullopt;
}

// Writes all parameters whatever the kind, so a shape compares equal after a round trip, unused
// values included.
void to_json(nlohmann::json& j, const MeshShape& s) {
    j = nlohmann::json{{"kind", MeshKindName(s.kind)}, {"arcDegrees", s.arcDegrees},
                       {"innerRadius", s.innerRadius}, {"outerRadius", s.outerRadius},
                       {"thickness", s.thickness},     {"radius", s.radius},
                       {"height", s.height},           {"size", {s.size.x, s.size.y, s.size.z}},
                       {"segments", s.segments}};
}

// Assigns straight into `s`: absent members keep what it held, and a throw part way keeps those
// already read.
void from_json(const nlohmann::json& j, MeshShape& s) {
    if (!j.is_object())
        throw nlohmann::json::type_error::create(302, "a mesh shape is an object", &j);
    // Unlike the other members, a null kind is an error, since it can't be read as a string.
    if (auto it = j.find("kind"); it != j.end()) {
        auto kind = MeshKindFromName(it->get<std::string>());
        if (!kind)
            throw nlohmann::json::other_error::create(
                501, "unknown mesh kind \"" + it->get<std::string>() + "\"", &j);
        s.kind = *kind;
    }
    ReadIfPresent(j, "arcDegrees", s.arcDegrees);
    ReadIfPresent(j, "innerRadius", s.innerRadius);
    ReadIfPresent(j, "outerRadius", s.outerRadius);
    ReadIfPresent(j, "thickness", s.thickness);
    ReadIfPresent(j, "radius", s.radius);
    ReadIfPresent(j, "height", s.height);
    ReadIfPresent(j, "segments", s.segments);
    if (auto it = j.find("size"); it != j.end() && !it->is_null()) {
        // Needs an array with at least three numbers; a shorter one throws.
        auto v = it->get<std::array<float, 3>>();
        s.size = {v[0], v[1], v[2]};
    }
}

}  // namespace engine
