#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>

#include "engine/mesh/MeshData.h"

namespace engine {

// One vertex of the meshes the renderer streams each frame (sprites, particles, trails).
struct ColorVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
};

// Triangles in GPU buffers (a vertex array with its vertex and index buffers). Static meshes
// are uploaded once; streamed ones are refilled with Stream before each draw.
class GpuMesh {
public:
    // A static mesh; vertices carry no colour (the shader then sees white).
    explicit GpuMesh(const MeshData& data);
    // An empty mesh for streaming.
    GpuMesh();
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Replaces the content of a streaming mesh.
    void Stream(std::span<const ColorVertex> vertices, std::span<const std::uint32_t> indices);
    void Draw() const;
    // Draws `count` indices from index `first` on.
    void DrawRange(std::uint32_t first, std::uint32_t count) const;
    int IndexCount() const { return indexCount_; }
    // A sphere around every vertex of a static mesh (centre, radius), in the mesh's own space.
    glm::vec4 Bounds() const { return bounds_; }

private:
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    int indexCount_ = 0;
    glm::vec4 bounds_{0.0f};
    std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;
    std::int64_t bytes_ = 0;  // the storage of both buffers
};

}  // namespace engine
