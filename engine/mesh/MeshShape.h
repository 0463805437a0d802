#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The procedural meshes the engine builds by name. Renderers draw them and colliders take their
// physical form from the same description, so a ground looks exactly as thick as it collides.
enum class MeshKind {
    RingArc,   // a segment of a flat ring around the local Y axis
    Cylinder,  // unit height, pivot at the centre of its base
    Sphere,    // centred on the pivot
    Box,       // centred on the pivot
    Cone,      // base at the pivot, apex up (the spike of the deadly obstacles)
    Quad,      // in the local XY plane, centred, facing -Z (towards a camera looking along +Z)
};

std::string_view MeshKindName(MeshKind kind);
std::optional<MeshKind> MeshKindFromName(std::string_view name);

// Geometry conventions, shared by every mesh builder and collider:
// - Angles around Y are measured from local +Z towards +X, the way a positive rotation about Y
//   turns +Z. A ring arc covers [0, arcDegrees] of that angle, so an arc turned by r degrees
//   about Y covers [r, r + arcDegrees].
// - A ring arc's top face lies at y = 0 and its bottom face at y = -thickness, so a floor placed
//   at height h is stood on at exactly h.
// - Each kind reads only its own parameters:
//     RingArc:  arcDegrees, innerRadius, outerRadius, thickness
//     Cylinder: radius (height is 1: scale the transform)
//     Sphere:   radius
//     Box:      size (full extents)
//     Cone:     radius, height
//     Quad:     size.x, size.y
// - `segments` is the tessellation: around the circle for round kinds (a full turn; an arc gets
//   its share, at least one), 0 choosing the builder's default.
struct MeshShape {
    MeshKind kind = MeshKind::Box;
    float arcDegrees = 30.0f;
    float innerRadius = 4.0f;
    float outerRadius = 14.0f;
    float thickness = 2.0f;
    float radius = 0.5f;
    float height = 1.0f;
    glm::vec3 size{1.0f, 1.0f, 1.0f};
    int segments = 0;

    bool operator==(const MeshShape&) const = default;

    // One of each kind with its own parameters set and the others left at their defaults.
    static MeshShape RingArc(float arcDegrees, float innerRadius, float outerRadius,
                             float thickness);
    static MeshShape Cylinder(float radius);
    static MeshShape Sphere(float radius);
    static MeshShape Box(glm::vec3 size);
    static MeshShape Cone(float radius, float height);
};

// Data form: {"kind": "RingArc", "arcDegrees": 60, ...}; absent members keep their defaults,
// an unknown kind is an error.
void to_json(nlohmann::json& j, const MeshShape& shape);
void from_json(const nlohmann::json& j, MeshShape& shape);

}  // namespace engine
