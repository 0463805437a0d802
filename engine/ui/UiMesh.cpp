/*
 * Collects quads as vertices and indices in canvas units and cuts them into batches. Begin sets
 * the matrix and drawing state for the Quad calls that follow; the queries and PlaceUvs then work
 * on a finished batch. They rely on Quad adding exactly four vertices and six indices at a time,
 * with no vertex shared between quads.
 */
#include "engine/ui/UiMesh.h"

#include <glm/common.hpp>
#include <limits>

namespace engine::ui {

void UiMesh::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void UiMesh::Begin(const glm::mat4& localToCanvas, std::shared_ptr<const Texture> texture,
                   bool clipped, glm::vec4 clip, const Material* material) {
    toCanvas_ = localToCanvas;
    if (!batches_.empty()) {
        // The matrix need not match: Quad transforms its vertices at once, so differently placed
        // graphics can share a batch.
        Batch& last = batches_.back();
        if (last.texture == texture && last.material == material && last.clipped == clipped &&
            (!clipped || last.clip == clip))
            return;
        // A batch that got no quads is overwritten, so graphics that draw nothing leave none
        // behind. Its firstIndex still holds, as no index was added since.
        if (last.indexCount == 0) {
            last = Batch{std::move(texture), material, clipped, clip, last.firstIndex, 0};
            return;
        }
    }
    batches_.push_back(Batch{std::move(texture), material, clipped, clip,
                             static_cast<std::uint32_t>(indices_.size()), 0});
}

void UiMesh::Quad(glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::vec4 color) {
    if (batches_.empty()) Begin(toCanvas_, nullptr, false, {});
    // Empty, inverted and fully transparent quads add nothing.
    if (max.x <= min.x || max.y <= min.y || color.w <= 0.0f) return;
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const glm::vec2 corners[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 p = toCanvas_ * glm::vec4(corners[i], 0.0f, 1.0f);
        vertices_.push_back(ColorVertex{{p.x, p.y, 0.0f}, {0, 0, 1}, uvs[i], color});
    }
    // Two triangles along the diagonal from min to max; the second quad of a mesh gets 4 5 6 and 4
    // 6 7.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices_.push_back(base + i);
    batches_.back().indexCount += 6;
}

std::span<const ColorVertex> UiMesh::VerticesOf(const Batch& batch) const {
    if (batch.indexCount == 0) return {};
    // A quad's first index is its first vertex, so the batch's first index tells where its
    // vertices start. 12 indices make 2 quads, hence 8 vertices.
    return std::span<const ColorVertex>(vertices_).subspan(indices_[batch.firstIndex],
                                                           batch.indexCount / 6 * 4);
}

bool UiMesh::UvsWithinPicture(const Batch& batch) const {
    for (const ColorVertex& v : VerticesOf(batch))
        if (v.uv.x < 0.0f || v.uv.x > 1.0f || v.uv.y < 0.0f || v.uv.y > 1.0f) return false;
    return true;
}

glm::vec4 UiMesh::BoundsOf(const Batch& batch) const {
    // Without quads these limits are returned as they are: an inverted rectangle that overlaps
    // nothing.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const ColorVertex& v : VerticesOf(batch)) {
        lo = glm::min(lo, glm::vec2(v.position));
        hi = glm::max(hi, glm::vec2(v.position));
    }
    return {lo, hi};
}

// Changes the vertices in place, so a second call for the same batch would map coordinates that
// are already mapped.
void UiMesh::PlaceUvs(const Batch& batch, glm::vec2 offset, glm::vec2 scale) {
    if (batch.indexCount == 0) return;
    const std::size_t first = indices_[batch.firstIndex];
    for (std::size_t i = first; i < first + batch.indexCount / 6 * 4; ++i)
        vertices_[i].uv = offset + vertices_[i].uv * scale;
}

}  // namespace engine::ui
