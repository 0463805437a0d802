#pragma once

#include "engine/mesh/MeshData.h"
#include "engine/mesh/MeshShape.h"

namespace engine {

// Builds the triangles of a procedural mesh, following the conventions of MeshShape. Degenerate
// parameters (a negative size, an inner radius beyond the outer one) are clamped to the nearest
// shape that can be built, so that a bad data file shows a thin mesh rather than a broken one.
MeshData BuildMesh(const MeshShape& shape);

// The tessellation used for a full turn when a shape asks for the default (segments = 0).
inline constexpr int kDefaultRoundSegments = 64;

}  // namespace engine
