#include "engine/ui/UiMesh.h"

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
        Batch& last = batches_.back();
        if (last.texture == texture && last.material == material && last.clipped == clipped &&
            (!clipped || last.clip == clip))
            return;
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
    if (max.x <= min.x || max.y <= min.y || color.w <= 0.0f) return;
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const glm::vec2 corners[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 p = toCanvas_ * glm::vec4(corners[i], 0.0f, 1.0f);
        vertices_.push_back(ColorVertex{{p.x, p.y, 0.0f}, {0, 0, 1}, uvs[i], color});
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices_.push_back(base + i);
    batches_.back().indexCount += 6;
}

}  // namespace engine::ui
