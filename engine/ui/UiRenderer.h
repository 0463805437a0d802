#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/GLContext.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"

namespace engine {
class GpuMesh;
class ShaderProgram;
class Texture;
}  // namespace engine

namespace engine::ui {

class Canvas;

// Draws canvases as batched textured quads (texture × vertex colour) with alpha blending, no
// depth, and a scissor per clipped batch. Textures are uploaded on first use and let go when
// nothing else holds them any more, so a text that changes leaves no texture behind.
class UiRenderer {
public:
    explicit UiRenderer(GLApi api);
    ~UiRenderer();

    void Draw(const std::vector<Canvas*>& canvases, const FrameContext& frame);
    int LastFrameBatches() const { return batches_; }

private:
    void DrawCanvases(const std::vector<Canvas*>& canvases, const FrameContext& frame);
    unsigned TextureFor(const std::shared_ptr<const Texture>& texture);
    void ReleaseUnused();

    struct Entry {
        std::weak_ptr<const Texture> texture;
        GpuTexture gpu;
    };
    std::unique_ptr<ShaderProgram> program_;
    std::unique_ptr<GpuMesh> mesh_;
    std::unordered_map<const Texture*, Entry> textures_;
    GpuTexture white_;
    UiMesh quads_;
    std::vector<UiSystem::DrawItem> scratch_;
    int batches_ = 0;
};

}  // namespace engine::ui
