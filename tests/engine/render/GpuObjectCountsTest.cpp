// The renderer's count of the GL objects it holds: each texture, buffer, vertex array and program
// counted while it lives and given back when it is deleted, so a long run can show that nothing
// piles up on the GPU side.
#include <gtest/gtest.h>

#include "engine/render/GpuObjectCounts.h"
#include "engine/render/Material.h"
#include "engine/render/MeshCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/resources/ContentFolder.h"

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
    // 8x4 RGBA and its mipmaps 4x2, 2x1 and 1x1.
    EXPECT_EQ(uploaded.textureBytes, installed.textureBytes + 128 + 32 + 8 + 4);

    textures.Purge();
    EXPECT_EQ(engine::LiveGpuObjects().textures, uploaded.textures) << "still held: kept";
    picture.reset();
    textures.Purge();
    EXPECT_EQ(engine::LiveGpuObjects(), installed);
    EXPECT_EQ(glIsTexture(handle), GL_FALSE) << "counted as gone but still a texture";
}

TEST_P(GpuObjectBookkeeping, AForgottenPictureGivesBackItsGpuCopyAndOneInUseStays) {
    ContentFolder content;
    const engine::Image red{4, 4, [] {
                                std::vector<std::uint8_t> rgba;
                                for (int i = 0; i < 16; ++i)
                                    rgba.insert(rgba.end(), {255, 0, 0, 255});
                                return rgba;
                            }()};
    ASSERT_TRUE(engine::WritePng(content.Path() / "VOXA/Textures/shown.png", red));
    ASSERT_TRUE(engine::WritePng(content.Path() / "VOXA/Textures/last.png", red));
    const engine::GpuObjectCounts installed = engine::LiveGpuObjects();

    // A material names its picture by path; drawing with it is all that uses the picture.
    auto material = std::make_shared<engine::Material>("Shown", "Unlit");
    material->SetTexture("_MainTex", "VOXA/Textures/shown");
    const engine::Camera& camera = AddCamera({0, 0, -10}, {0, 0, 0});
    AddMesh("Ball", Ball(2.0f), {0, 0, 0}, std::move(material));
    // The picture shown before: uploaded once, now held by the asset cache alone.
    render_->Textures().Get(engine::Resources::Load<engine::Texture>("VOXA/Textures/last"));
    Frame();
    EXPECT_EQ(engine::LiveGpuObjects().textures, installed.textures + 2);

    EXPECT_EQ(engine::Resources::ForgetUnheld<engine::Texture>(), 1u);
    EXPECT_TRUE(engine::Resources::IsCached<engine::Texture>("VOXA/Textures/shown"))
        << "a picture a material draws with is in use";
    EXPECT_FALSE(engine::Resources::IsCached<engine::Texture>("VOXA/Textures/last"));
    const engine::Image drawn = Frame();
    render_->Textures().Purge();
    const engine::GpuObjectCounts live = engine::LiveGpuObjects();
    EXPECT_EQ(live.textures, installed.textures + 1);
    EXPECT_EQ(live.textureBytes - installed.textureBytes, 64 + 16 + 4) << "4x4 with mipmaps";
    const glm::ivec2 centre = PixelOf(camera, {0, 0, 0});
    EXPECT_TRUE(ColorNear(drawn.At(centre.x, centre.y), {1, 0, 0, 1}))
        << "the shown picture still draws";
}

// A material's picture asked for ahead is in the texture cache after the next frame, before any
// material binds it; one let go before that frame is not uploaded.
TEST_P(GpuObjectBookkeeping, APictureAskedAheadIsUploadedAtTheNextFrameOnce) {
    const engine::GpuObjectCounts installed = engine::LiveGpuObjects();
    engine::Image pixels{8, 4, std::vector<std::uint8_t>(8 * 4 * 4, 255)};
    auto dropped = std::make_shared<const engine::Texture>("dropped", pixels);
    auto picture = std::make_shared<const engine::Texture>("picture", pixels);
    render_->UploadsAhead().Ask(dropped);
    render_->UploadsAhead().Ask(picture);
    dropped.reset();
    EXPECT_EQ(engine::LiveGpuObjects(), installed) << "nothing is uploaded before the frame";
    Frame();
    const engine::GpuObjectCounts uploaded = engine::LiveGpuObjects();
    EXPECT_EQ(uploaded.textures, installed.textures + 1);
    EXPECT_EQ(render_->Textures().Size(), 1u);
    render_->Textures().Get(picture);
    Frame();
    EXPECT_EQ(engine::LiveGpuObjects(), uploaded) << "bound from the copy made ahead";
}

INSTANTIATE_TEST_SUITE_P(Apis, GpuObjectBookkeeping,
                         testing::Values(engine::GLApi::Desktop33, engine::GLApi::Es30), ApiName);

}  // namespace
}  // namespace voxa::test
