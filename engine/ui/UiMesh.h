#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/GpuMesh.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace engine::ui {

// The quads of one frame's UI in canvas units, cut into batches that share a texture, a material
// and a clip rectangle, so that a frame is drawn with one buffer upload and a draw call per batch.
class UiMesh {
public:
    struct Batch {
        std::shared_ptr<const Texture> texture;  // null: plain colour
        const Material* material = nullptr;      // null: texture x colour
        bool clipped = false;
        glm::vec4 clip{0.0f};  // min x, min y, max x, max y in canvas units
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    void Clear();
    // Quads that follow are placed by `localToCanvas` and drawn with `texture` (and `material`,
    // which must live until the frame is drawn) inside `clip`.
    void Begin(const glm::mat4& localToCanvas, std::shared_ptr<const Texture> texture, bool clipped,
               glm::vec4 clip, const Material* material = nullptr);
    // A quad from `min` to `max` in the graphic's local space with texture coordinates
    // (u0, v0, u1, v1).
    void Quad(glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::vec4 color);

    // Whether every texture coordinate of `batch` lies within its picture (0 to 1).
    bool UvsWithinPicture(const Batch& batch) const;
    // The smallest rectangle around the quads of `batch` (min x, min y, max x, max y).
    glm::vec4 BoundsOf(const Batch& batch) const;
    // Moves the texture coordinates of `batch` to offset + uv * scale (into an atlas page).
    void PlaceUvs(const Batch& batch, glm::vec2 offset, glm::vec2 scale);

    const std::vector<ColorVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    const std::vector<Batch>& Batches() const { return batches_; }

private:
    // The vertices of `batch`: each of its quads added four after the last one's.
    std::span<const ColorVertex> VerticesOf(const Batch& batch) const;

    std::vector<ColorVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> batches_;
    glm::mat4 toCanvas_{1.0f};
};

}  // namespace engine::ui
