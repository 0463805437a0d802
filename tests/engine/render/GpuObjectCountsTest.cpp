// The renderer's count of the GL objects it holds: each texture, buffer, vertex array and program
// counted while it lives and given back when it is deleted, so a long run can show that nothing
// piles up on the GPU side.
#include <gtest/gtest.h>

#include "engine/render/GpuObjectCounts.h"
#include "engine/render/MeshCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderFixture.h"

namespace voxa::test {
namespace {

class GpuObjectBookkeeping : public RenderFixture {
protected:
    void SetUp() override {
        beforeRenderer_ = engine::LiveGpuObjects();
        RenderFixture::SetUp();
    }

    engine::GpuObjectCounts beforeRenderer_;
};

engine::MeshShape Ball(float radius) {
    engine::MeshShape s = Shape(engine::MeshKind::Sphere);
    s.radius = radius;
    return s;
}

TEST_P(GpuObjectBookkeeping, MeshesAndProgramsAreCountedWhileTheyLive) {
    // Shaders are built when something first draws with them.
    const engine::GpuObjectCounts installed = engine::LiveGpuObjects();
    EXPECT_EQ(installed.programs, beforeRenderer_.programs);
    AddCamera({0, 0, -10}, {0, 0, 0});
    engine::MeshRenderer& ball =
        AddMesh("Ball", Ball(1.0f), {0, 0, 0}, MakeMaterial("Unlit", {1, 0, 0, 1}));
    Frame();
    const engine::GpuObjectCounts drawn = engine::LiveGpuObjects();
    EXPECT_EQ(drawn.vertexArrays, installed.vertexArrays + 1);
    EXPECT_EQ(drawn.buffers, installed.buffers + 2);
    EXPECT_GT(drawn.bufferBytes, installed.bufferBytes);
    EXPECT_EQ(drawn.programs, installed.programs + 1);

    // A shape that stops being drawn goes with its buffers.
    ball.SetEnabled(false);
    Frame();
    Frame();
    render_->Meshes().Purge(1);
    EXPECT_EQ(engine::LiveGpuObjects().vertexArrays, installed.vertexArrays);
    EXPECT_EQ(engine::LiveGpuObjects().bufferBytes, installed.bufferBytes);

    // The renderer gives back everything it made, programs and its own buffers too.
    world_.reset();
    EXPECT_EQ(engine::LiveGpuObjects(), beforeRenderer_);
}

TEST_P(GpuObjectBookkeeping, TexturesAreCountedWithTheirMipmapsUntilNobodyHoldsThem) {
    const engine::GpuObjectCounts installed = engine::LiveGpuObjects();
    engine::Image pixels{8, 4, std::vector<std::uint8_t>(8 * 4 * 4, 255)};
    auto picture = std::make_shared<const engine::Texture>("picture", pixels);
    engine::TextureCache& textures = render_->Textures();
    const unsigned handle = textures.Get(picture);
    EXPECT_EQ(textures.Get(picture), handle) << "a texture is uploaded once";
    const engine::GpuObjectCounts uploaded = engine::LiveGpuObjects();
    EXPECT_EQ(uploaded.textures, installed.textures + 1);
    // 8x4 RGBA and its mipmaps (4x2, 2x1, 1x1) take about a third more.
    EXPECT_EQ(uploaded.textureBytes, installed.textureBytes + 128 + 128 / 3);

    textures.Purge();
    EXPECT_EQ(engine::LiveGpuObjects().textures, uploaded.textures) << "still held: kept";
    picture.reset();
    textures.Purge();
    EXPECT_EQ(engine::LiveGpuObjects(), installed);
    EXPECT_EQ(glIsTexture(handle), GL_FALSE) << "counted as gone but still a texture";
}

INSTANTIATE_TEST_SUITE_P(Apis, GpuObjectBookkeeping,
                         testing::Values(engine::GLApi::Desktop33, engine::GLApi::Es30), ApiName);

}  // namespace
}  // namespace voxa::test
