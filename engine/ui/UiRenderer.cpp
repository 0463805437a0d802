#include "engine/ui/UiRenderer.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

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

UiRenderer::UiRenderer(GLApi api) {
    std::string error;
    program_ = ShaderProgram::Build(api, kVertex, kFragment, error);
    if (!program_) spdlog::error("UI: the shader \"UI\" does not build: {}", error);
    mesh_ = std::make_unique<GpuMesh>();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = UploadRgbaTexture(1, 1, white, false);
}

UiRenderer::~UiRenderer() = default;

unsigned UiRenderer::TextureFor(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return white_.Handle();
    auto it = textures_.find(texture.get());
    if (it != textures_.end()) {
        if (it->second.texture.lock() == texture)
            return it->second.gpu.Handle() ? it->second.gpu.Handle() : white_.Handle();
        textures_.erase(it);  // the address was reused by a new picture
    }
    // The decoded pixels live only for the upload. A picture that does not decode is drawn white,
    // and remembered as such so that its error is logged once.
    const std::shared_ptr<const engine::Image> pixels = texture->Pixels();
    GpuTexture gpu = pixels->Empty() ? GpuTexture() : UploadImageTexture(*pixels, false);
    const unsigned handle = gpu.Handle();
    textures_[texture.get()] = Entry{texture, std::move(gpu)};
    return handle ? handle : white_.Handle();
}

void UiRenderer::ReleaseUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture.expired()) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiRenderer::Draw(const std::vector<Canvas*>& canvases, const FrameContext& frame) {
    batches_ = 0;
    if (program_ && !canvases.empty()) DrawCanvases(canvases, frame);
    // After the meshes were built: a text that changed in this frame let go of its old picture
    // just now, and its texture goes at once.
    ReleaseUnused();
}

void UiRenderer::DrawCanvases(const std::vector<Canvas*>& canvases, const FrameContext& frame) {
    const glm::ivec2 origin = frame.viewportOrigin;
    glViewport(origin.x, origin.y, frame.drawableSize.x, frame.drawableSize.y);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    program_->Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    for (Canvas* canvas : canvases) {
        UiSystem::BuildMesh(*canvas, quads_, scratch_);
        if (quads_.Indices().empty()) continue;
        const glm::vec2 half = canvas->SizeInUnits() * 0.5f;
        program_->Set("uProjection", glm::ortho(-half.x, half.x, -half.y, half.y, -1.0f, 1.0f));
        mesh_->Stream(quads_.Vertices(), quads_.Indices());
        for (const UiMesh::Batch& batch : quads_.Batches()) {
            if (batch.indexCount == 0) continue;
            if (batch.clipped) {
                const glm::vec2 lo = canvas->CanvasToScreen({batch.clip.x, batch.clip.y});
                const glm::vec2 hi = canvas->CanvasToScreen({batch.clip.z, batch.clip.w});
                if (hi.x <= lo.x || hi.y <= lo.y) continue;
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(std::floor(lo.x)),
                          static_cast<GLint>(std::floor(lo.y)),
                          static_cast<GLsizei>(std::ceil(hi.x - lo.x)),
                          static_cast<GLsizei>(std::ceil(hi.y - lo.y)));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            SetGradient(*program_, batch.material);
            glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
            mesh_->DrawRange(batch.firstIndex, batch.indexCount);
            ++batches_;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glUseProgram(0);
}

}  // namespace engine::ui
