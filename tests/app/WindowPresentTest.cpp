// A frame shown in the window reaches the driver: on the offscreen driver the swap itself does
// nothing, and the software driver then kept every frame's draws queued, its memory growing by
// megabytes a second.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/app/FrameReport.h"
#include "engine/app/Window.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureUpload.h"
#include "tests/support/GlContextProbe.h"

namespace engine {
namespace {

constexpr std::string_view kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition, 1.0);
}
)";

constexpr std::string_view kFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
    fragColor = texture(uTexture, vUv);
}
)";

// Frames of many textured quads, each with a texture of its own as the UI draws its batches.
constexpr int kWarmUpFrames = 100;
constexpr int kFrames = 300;
constexpr int kDrawsPerFrame = 40;

TEST(WindowPresent, PresentedFramesLeaveNoDrawsQueued) {
    VOXA_NEEDS_GL_CONTEXT();
    PreferOffscreenVideoDriver();
    std::string error;
    std::unique_ptr<Window> window = Window::Open("present", 540, 1124, error);
    ASSERT_TRUE(window) << error;
    std::unique_ptr<ShaderProgram> program =
        ShaderProgram::Build(window->Context().Api(), kVertex, kFragment, error);
    ASSERT_TRUE(program) << error;
    std::array<GpuTexture, 4> textures;
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const std::array<std::uint8_t, 16> pixels{static_cast<std::uint8_t>(60 * i), 90, 200, 255};
        textures[i] = UploadRgbaTexture(2, 2, pixels.data(), false);
    }
    GpuMesh quads;
    std::vector<ColorVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int i = 0; i < kDrawsPerFrame; ++i) {
        const float x = -1.0f + 0.03f * static_cast<float>(i), y = -0.9f + 0.04f * i;
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (glm::vec2 corner :
             {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)})
            vertices.push_back(
                {{x + 0.5f * corner.x, y + 0.5f * corner.y, 0}, {0, 0, 1}, corner, {1, 1, 1, 1}});
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(first + k);
    }
    program->Use();
    program->Set("uTexture", 0);
    const auto frame = [&] {
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        quads.Stream(vertices, indices);
        for (int i = 0; i < kDrawsPerFrame; ++i) {
            glBindTexture(GL_TEXTURE_2D, textures[static_cast<std::size_t>(i) % 4].Handle());
            quads.DrawRange(static_cast<std::uint32_t>(i) * 6, 6);
        }
        window->Present();
    };
    for (int n = 0; n < kWarmUpFrames; ++n)
        frame();
    const std::size_t before = ResidentBytes();
    for (int n = 0; n < kFrames; ++n)
        frame();
    const double grownMB = static_cast<double>(ResidentBytes() - before) / (1024.0 * 1024.0);
    // Queued, these frames took some 200 MB.
    EXPECT_LT(grownMB, 80.0) << "the frames' draws piled up";
}

}  // namespace
}  // namespace engine
