/*
 * Holds triangle meshes in a vertex array with one vertex and one index buffer, and draws them. A
 * static mesh is interleaved, uploaded and measured in its constructor; a streaming mesh starts
 * with a vertex layout but no storage, and Stream fills it. The vertex array remembers the layout
 * and the index buffer, so drawing needs to bind nothing else. Each change of storage is also
 * passed to NoteGpuObjects, with bytes_ holding what this mesh has reported so far. The GL context
 * must be current for construction, streaming, drawing and destruction.
 */
#include "engine/render/GpuMesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/render/GpuObjectCounts.h"
#include "engine/render/ShaderProgram.h"

namespace engine {
namespace {

// Describes one float attribute of the vertex array bound now. GL ties it to the buffer bound to
// GL_ARRAY_BUFFER at this moment, so both must be bound before the call; `offset` counts bytes
// from the start of a vertex.
void Attribute(VertexSlot slot, int size, GLsizei stride, std::size_t offset) {
    const auto index = static_cast<GLuint>(slot);
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    // Interleaved position, normal, uv.
    std::vector<float> interleaved;
    // Eight floats per vertex: three for position, three for normal, two for uv.
    interleaved.reserve(data.VertexCount() * 8);
    for (std::size_t i = 0; i < data.VertexCount(); ++i) {
        // Normals and uvs are read at the position's index, so each array needs an entry for every
        // vertex.
        const glm::vec3 p = data.positions[i], n = data.normals[i];
        const glm::vec2 uv = data.uvs[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    // A vertex takes 32 bytes, with the normal at byte 12 and the uv at byte 24. These offsets
    // must follow the order of the insert above.
    constexpr GLsizei stride = 8 * sizeof(float);
    Attribute(VertexSlot::Position, 3, stride, 0);
    Attribute(VertexSlot::Normal, 3, stride, 3 * sizeof(float));
    Attribute(VertexSlot::Uv, 2, stride, 6 * sizeof(float));
    // The index buffer binding belongs to the vertex array, so it is made while vao_ is bound and
    // must not be undone before vao_ is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCount_ = static_cast<int>(data.indices.size());
    // Four vertices and six indices give 4 * 32 + 6 * 4 = 152 bytes.
    bytes_ = static_cast<std::int64_t>(interleaved.size() * sizeof(float) +
                                       data.indices.size() * sizeof(std::uint32_t));
    NoteGpuObjects({.buffers = 2, .bufferBytes = bytes_, .vertexArrays = 1});
    // Without positions there is no first point to start from, and the bounds stay zero.
    if (!data.positions.empty()) {
        glm::vec3 lo = data.positions[0], hi = lo;
        for (glm::vec3 p : data.positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // The sphere sits at the middle of the bounding box and reaches to the farthest vertex,
        // which may be less than the box's corner. Points (0,0,0) and (2,0,0) give centre (1,0,0)
        // and radius 1.
        const glm::vec3 centre = 0.5f * (lo + hi);
        float radius = 0.0f;
        for (glm::vec3 p : data.positions)
            radius = std::max(radius, glm::distance(p, centre));
        bounds_ = glm::vec4(centre, radius);
    }
}

// Records the ColorVertex layout once; Stream later replaces the storage under the same buffer
// names, so the layout stays valid. No bytes are noted, as nothing is allocated yet.
GpuMesh::GpuMesh() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    constexpr GLsizei stride = sizeof(ColorVertex);
    Attribute(VertexSlot::Position, 3, stride, offsetof(ColorVertex, position));
    Attribute(VertexSlot::Normal, 3, stride, offsetof(ColorVertex, normal));
    Attribute(VertexSlot::Uv, 2, stride, offsetof(ColorVertex, uv));
    Attribute(VertexSlot::Color, 4, stride, offsetof(ColorVertex, color));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBindVertexArray(0);
    NoteGpuObjects({.buffers = 2, .vertexArrays = 1});
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    // Takes back exactly what was noted, including the bytes of the last Stream.
    NoteGpuObjects({.buffers = -2, .bufferBytes = -bytes_, .vertexArrays = -1});
}

// Uploads the vertices and indices into fresh storage of at least the needed size. Capacities
// never shrink, and bounds_ is left alone, so it stays zero for a streamed mesh.
void GpuMesh::Stream(std::span<const ColorVertex> vertices,
                     std::span<const std::uint32_t> indices) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Grow by doubling and orphan the old storage, so a frame never waits for the last one's draw.
    if (vertices.size() > vertexCapacity_)
        vertexCapacity_ = std::max(vertices.size(), vertexCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(ColorVertex)),
                 nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size_bytes()),
                    vertices.data());
    // A capacity of 100 grows to 200 for 120 indices, but straight to 500 for 500.
    if (indices.size() > indexCapacity_)
        indexCapacity_ = std::max(indices.size(), indexCapacity_ * 2);
    // Binding vao_ above also brought back ebo_ as the element buffer, so it needs no bind of its
    // own.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indexCapacity_ * sizeof(std::uint32_t)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indices.size_bytes()),
                    indices.data());
    glBindVertexArray(0);
    indexCount_ = static_cast<int>(indices.size());
    const auto bytes = static_cast<std::int64_t>(vertexCapacity_ * sizeof(ColorVertex) +
                                                 indexCapacity_ * sizeof(std::uint32_t));
    // Only the difference is noted: growing from 1000 to 1500 bytes adds 500, and an unchanged
    // capacity adds 0.
    NoteGpuObjects({.bufferBytes = bytes - bytes_});
    bytes_ = bytes;
}

void GpuMesh::Draw() const {
    if (indexCount_ == 0) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

// The range is not checked against indexCount_; the caller keeps first + count within the uploaded
// indices.
void GpuMesh::DrawRange(std::uint32_t first, std::uint32_t count) const {
    if (count == 0) return;
    glBindVertexArray(vao_);
    // With an element buffer bound, the pointer argument is a byte offset: first = 6 starts at
    // byte 24.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
    glBindVertexArray(0);
}

}  // namespace engine
