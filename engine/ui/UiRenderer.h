#pragma once

#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/GLContext.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"

namespace engine {
class GpuMesh;
class Material;
class ShaderProgram;
class Texture;
}  // namespace engine

namespace engine::ui {

class Canvas;

// Draws canvases as batched textured quads (texture × vertex colour) with alpha blending, no
// depth, and a scissor per clipped batch. Pictures are uploaded on first use, small ones into the
// shared pages of an atlas, and let go when nothing else holds them any more, so a text that
// changes leaves nothing behind. Batches that come to the same page, material and clip are drawn
// as one, also across batches between them that they do not overlap: with a software rasteriser
// every draw call that changes a texture costs a copy of the whole shader state per frame.
class UiRenderer {
public:
    explicit UiRenderer(GLApi api);
    ~UiRenderer();

    void Draw(std::span<Canvas* const> canvases, const FrameContext& frame);
    // Uploads `texture` where drawing it whole would: into the atlas, or a texture of its own
    // when too large for it. It stays as long as the picture is held elsewhere.
    void UploadAhead(const std::shared_ptr<const Texture>& texture);
    // Starts a frame's count of draw calls: a frame draws its canvases in several passes.
    void NewFrame() { batches_ = 0; }
    // Draw calls of the frame so far, or of the last one once it is drawn.
    int LastFrameBatches() const { return batches_; }
    const UiAtlas& Atlas() const { return atlas_; }

private:
    void DrawCanvases(std::span<Canvas* const> canvases, const FrameContext& frame);
    struct Entry {
        std::weak_ptr<const Texture> texture;
        std::optional<UiAtlas::Place> packed;
        GpuTexture gpu;  // its own texture: too large for the atlas, or drawn beyond its edges
        bool ownTried = false;
    };
    // Batches drawn with one draw call: the same texture, material and clip.
    struct Run {
        unsigned texture = 0;
        const Material* material = nullptr;
        bool clipped = false;
        glm::vec4 clip{0.0f};
        glm::vec4 bounds{0.0f};  // min x, min y, max x, max y of its quads in canvas units
        int firstBatch = -1;     // its batches, linked through nextInRun_
        int lastBatch = -1;
        std::uint32_t firstIndex = 0;  // in runIndices_
        std::uint32_t indexCount = 0;
    };
    // Where `batch` is drawn from; its texture coordinates are moved into the atlas page when it
    // is drawn from one. `page` is the page of the batch before, and then of this one.
    unsigned Place(const UiMesh::Batch& batch, int& page);
    Entry& EntryFor(const std::shared_ptr<const Texture>& texture);
    unsigned OwnTexture(Entry& entry, const Texture& texture);
    // Joins batch `index` to the last run of the same state that nothing drawn after it overlaps,
    // else starts a run: drawing it earlier then changes no pixel.
    void AddToRuns(int index, const UiMesh::Batch& batch, unsigned texture);
    void LayOutRunIndices();
    void DrawRun(const Canvas& canvas, const Run& run);
    void ReleaseUnused();
    std::unique_ptr<ShaderProgram> program_;
    std::unique_ptr<GpuMesh> mesh_;
    std::unordered_map<const Texture*, Entry> textures_;
    GpuTexture white_;
    UiAtlas atlas_;
    UiMesh quads_;
    std::vector<Run> runs_;
    std::vector<int> nextInRun_;  // per batch: the next batch of its run, -1 for none
    std::vector<std::uint32_t> runIndices_;
    std::vector<UiSystem::DrawItem> scratch_;
    int batches_ = 0;
};

}  // namespace engine::ui
