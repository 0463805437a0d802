/*
 * Draws canvases from the quads that UiSystem::BuildMesh yields. For each canvas, Place picks the
 * texture of every batch that has quads and moves its coordinates into the atlas where needed,
 * AddToRuns joins batches that can share a draw call, and LayOutRunIndices orders the indices to
 * match. Then the mesh is streamed and DrawRun issues one call per run. Textures are cached per
 * picture by address, with weak references, and ReleaseUnused drops those whose picture is gone at
 * the end of each Draw.
 */
#include "engine/ui/UiRenderer.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GpuMesh.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureUpload.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

constexpr std::string_view kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition.xy, 0.0, 1.0);
}
)";

// The gradient runs over vUv.y from the bottom colour at 0 to the top colour at 1, so it needs
// coordinates that were not moved into an atlas page.
constexpr std::string_view kFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform float uGradientOn;
uniform vec4 uTopColor;
uniform vec4 uBottomColor;
void main() {
    vec4 picture = uGradientOn > 0.5 ? mix(uBottomColor, uTopColor, clamp(vUv.y, 0.0, 1.0))
                                     : texture(uTexture, vUv);
    fragColor = picture * vColor;
}
)";

// Whether two rectangles (min x, min y, max x, max y) share any area.
bool Overlap(const glm::vec4& a, const glm::vec4& b) {
    // Rectangles that only touch do not overlap: one ending at x 10 and one starting there share
    // no area.
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

// How many of the latest runs AddToRuns tries before it starts a new one.
constexpr std::ptrdiff_t kJoinLookBack = 48;

// Used where the material does not have the colour: white at the top, opaque black at the bottom.
constexpr glm::vec4 kGradientTop{1.0f};
constexpr glm::vec4 kGradientBottom{0.0f, 0.0f, 0.0f, 1.0f};

// The gradient uniforms for a batch's material (off without one).
void SetGradient(ShaderProgram& program, const Material* material) {
    program.Set("uGradientOn", material ? 1.0f : 0.0f);
    if (!material) return;
    program.Set("uTopColor", material->GetColor("_TopColor").value_or(kGradientTop));
    program.Set("uBottomColor", material->GetColor("_BottomColor").value_or(kGradientBottom));
}

}  // namespace

// When the shader does not build, program_ stays null and Draw skips the drawing. The white texel
// leaves the vertex colour unchanged, so plain colours go through the same shader as pictures.
UiRenderer::UiRenderer(GLApi api) {
    std::string error;
    program_ = ShaderProgram::Build(api, kVertex, kFragment, error);
    if (!program_) spdlog::error("UI: the shader \"UI\" does not build: {}", error);
    mesh_ = std::make_unique<GpuMesh>();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = UploadRgbaTexture(1, 1, white, false);
}

// Defined here because the header only declares ShaderProgram and GpuMesh, and unique_ptr needs
// them complete to delete them.
UiRenderer::~UiRenderer() = default;

// `texture` must not be null. The reference stays valid while other entries are added, but not
// once its own entry is erased.
UiRenderer::Entry& UiRenderer::EntryFor(const std::shared_ptr<const Texture>& texture) {
    auto it = textures_.find(texture.get());
    if (it != textures_.end()) {
        if (it->second.texture.lock() == texture) return it->second;
        // The address was reused by a new picture.
        if (it->second.packed) atlas_.Remove(*it->second.packed);
        textures_.erase(it);
    }
    Entry& entry = textures_[texture.get()];
    entry.texture = texture;
    // A picture too large for the atlas uploads nothing here; OwnTexture does it when the picture
    // is first needed. The same happens to one that decoded but found no place in the atlas.
    if (UiAtlas::Takes(texture->Width(), texture->Height())) {
        // The decoded pixels live only for the upload.
        const std::shared_ptr<const engine::Image> pixels = texture->Pixels();
        if (!pixels->Empty()) entry.packed = atlas_.Add(*pixels);
        // A picture that does not decode is drawn white, and remembered as such so that its
        // error is logged once.
        if (!entry.packed) entry.ownTried = pixels->Empty();
    }
    return entry;
}

unsigned UiRenderer::OwnTexture(Entry& entry, const Texture& texture) {
    if (!entry.ownTried) {
        // Set before the attempt, so that a picture that yields no pixels is not decoded again
        // every frame.
        entry.ownTried = true;
        const std::shared_ptr<const engine::Image> pixels = texture.Pixels();
        if (!pixels->Empty()) entry.gpu = UploadImageTexture(*pixels, false);
    }
    return entry.gpu.Handle() ? entry.gpu.Handle() : white_.Handle();
}

void UiRenderer::UploadAhead(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return;
    Entry& entry = EntryFor(texture);
    if (!entry.packed) OwnTexture(entry, *texture);
}

// Only a batch drawn from the atlas changes `page`. Gradients, plain colours and pictures with
// their own texture leave it, so a later plain colour can still use the last page.
unsigned UiRenderer::Place(const UiMesh::Batch& batch, int& page) {
    if (batch.material) return white_.Handle();  // a gradient reads no picture
    const bool picture = batch.texture && batch.texture->Width() > 0 && batch.texture->Height() > 0;
    if (!picture) {
        // A plain colour goes on the white texels of the page before, to be drawn along with it.
        const std::optional<UiAtlas::Mapping> white = atlas_.WhiteOf(page);
        // No page yet in this canvas: the separate white texture serves instead.
        if (!white) return white_.Handle();
        quads_.PlaceUvs(batch, white->offset, white->scale);
        return white->texture;
    }
    Entry& entry = EntryFor(batch.texture);
    // Coordinates beyond 0 to 1 would read the neighbouring pictures of the page, so such a batch
    // uses a texture of its own, even when the picture is packed too.
    if (entry.packed && quads_.UvsWithinPicture(batch)) {
        const UiAtlas::Mapping mapping = atlas_.MappingOf(*entry.packed);
        quads_.PlaceUvs(batch, mapping.offset, mapping.scale);
        page = entry.packed->page;
        return mapping.texture;
    }
    return OwnTexture(entry, *batch.texture);
}

// Walks back from the newest run. With a text, an icon and a second text on the same page as the
// first, the second text joins the first one's run if it does not overlap the icon, and two draw
// calls do for three batches.
void UiRenderer::AddToRuns(int index, const UiMesh::Batch& batch, unsigned texture) {
    const glm::vec4 bounds = quads_.BoundsOf(batch);
    // Looking back a bounded number of runs keeps a frame of many batches from costing their
    // square.
    const auto farthest = runs_.rbegin() + std::min<std::ptrdiff_t>(runs_.size(), kJoinLookBack);
    for (auto run = runs_.rbegin(); run != farthest; ++run) {
        if (run->texture == texture && run->material == batch.material &&
            run->clipped == batch.clipped && (!batch.clipped || run->clip == batch.clip)) {
            // The rectangle may also enclose empty space between the quads. That can prevent a
            // later join but never allow a wrong one.
            run->bounds = {
                glm::min(glm::vec2(run->bounds), glm::vec2(bounds)),
                glm::max(glm::vec2(run->bounds.z, run->bounds.w), glm::vec2(bounds.z, bounds.w))};
            nextInRun_[run->lastBatch] = index;
            run->lastBatch = index;
            return;
        }
        // Tested only after the match above: a batch may overlap the run it joins, as it is drawn
        // last in it, but it must not slip beneath a run in between.
        if (Overlap(run->bounds, bounds)) break;
    }
    runs_.push_back(Run{texture, batch.material, batch.clipped, batch.clip, bounds, index, index});
}

// Copies the indices run by run, each run's batches in their original order, so that a run is one
// contiguous range. The vertices stay where they are.
void UiRenderer::LayOutRunIndices() {
    runIndices_.clear();
    const std::vector<UiMesh::Batch>& batches = quads_.Batches();
    const std::vector<std::uint32_t>& indices = quads_.Indices();
    for (Run& run : runs_) {
        run.firstIndex = static_cast<std::uint32_t>(runIndices_.size());
        for (int b = run.firstBatch; b >= 0; b = nextInRun_[b]) {
            const auto first = indices.begin() + batches[b].firstIndex;
            runIndices_.insert(runIndices_.end(), first, first + batches[b].indexCount);
        }
        run.indexCount = static_cast<std::uint32_t>(runIndices_.size()) - run.firstIndex;
    }
}

void UiRenderer::ReleaseUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture.expired()) {
            // The atlas does not see the entry go, so its room has to be given back by hand.
            if (it->second.packed) atlas_.Remove(*it->second.packed);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiRenderer::Draw(std::span<Canvas* const> canvases, const FrameContext& frame) {
    // Even with nothing to draw, the release below still runs.
    if (program_ && !canvases.empty()) DrawCanvases(canvases, frame);
    // After the meshes were built: a text that changed in this frame let go of its old picture
    // just now, and its texture goes at once.
    ReleaseUnused();
}

void UiRenderer::DrawCanvases(std::span<Canvas* const> canvases, const FrameContext& frame) {
    const glm::ivec2 origin = frame.viewportOrigin;
    glViewport(origin.x, origin.y, frame.drawableSize.x, frame.drawableSize.y);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target gathers coverage: 0.5 drawn over 0 gives 0.5,
    // where GL_SRC_ALPHA would give 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    program_->Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    for (Canvas* canvas : canvases) {
        // quads_, runs_ and the index buffers are shared by all canvases, so each canvas is
        // streamed and drawn before the next is built.
        UiSystem::BuildMesh(*canvas, quads_, scratch_);
        if (quads_.Indices().empty()) continue;
        runs_.clear();
        const std::vector<UiMesh::Batch>& batches = quads_.Batches();
        nextInRun_.assign(batches.size(), -1);
        int page = -1;
        // Batches without quads are left out, so every run has something to draw.
        for (int i = 0; i < static_cast<int>(batches.size()); ++i)
            if (batches[i].indexCount > 0) AddToRuns(i, batches[i], Place(batches[i], page));
        LayOutRunIndices();
        // Canvas units have their origin in the middle: a canvas 800 wide spans -400 to 400.
        const glm::vec2 half = canvas->SizeInUnits() * 0.5f;
        program_->Set("uProjection", glm::ortho(-half.x, half.x, -half.y, half.y, -1.0f, 1.0f));
        // Comes after every Place call, since those rewrite texture coordinates in the vertices
        // being sent.
        mesh_->Stream(quads_.Vertices(), runIndices_);
        for (const Run& run : runs_)
            DrawRun(*canvas, run);
    }
    // Puts back depth testing, depth writes and blending for what is drawn next, and drops the
    // scissor the last run may have left on.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glUseProgram(0);
}

void UiRenderer::DrawRun(const Canvas& canvas, const Run& run) {
    if (run.clipped) {
        const glm::vec2 lo = canvas.CanvasToScreen({run.clip.x, run.clip.y});
        const glm::vec2 hi = canvas.CanvasToScreen({run.clip.z, run.clip.w});
        // An empty clip shows nothing, and glScissor rejects negative sizes. Such a run is not
        // counted as a draw call.
        if (hi.x <= lo.x || hi.y <= lo.y) return;
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(std::floor(lo.x)), static_cast<GLint>(std::floor(lo.y)),
                  static_cast<GLsizei>(std::ceil(hi.x - lo.x)),
                  static_cast<GLsizei>(std::ceil(hi.y - lo.y)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    SetGradient(*program_, run.material);
    glBindTexture(GL_TEXTURE_2D, run.texture);
    mesh_->DrawRange(run.firstIndex, run.indexCount);
    ++batches_;
}

}  // namespace engine::ui
