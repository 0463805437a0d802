#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

// Triangles on the CPU: one normal and one texture coordinate per vertex, three indices per
// triangle. For every triangle (a, b, c), cross(b - a, c - a) points to the side its vertex
// normals point to (the outside of a closed shape).
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace engine
