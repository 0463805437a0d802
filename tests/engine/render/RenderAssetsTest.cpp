// Textures and sprites load from PNG files without any GL, as headless runs need.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/engine/resources/ContentFolder.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// A w x h picture whose pixel (x, y) is (x, y, 7, 255), rows from the top.
Image Ramp(int w, int h) {
    Image image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.rgba.insert(image.rgba.end(),
                              {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});
    return image;
}

class RenderAssets : public testing::Test {
protected:
    void WritePicture(const std::string& path, const Image& image) {
        ASSERT_TRUE(WritePng(content_.Path() / path, image));
    }
    voxa::test::TestWorld world_;
    voxa::test::ContentFolder content_;
};

TEST_F(RenderAssets, ATextureKeepsItsPixelsAsThePictureHasThem) {
    WritePicture("VOXA/Textures/ramp.png", Ramp(5, 3));
    auto texture = Resources::Load<Texture>("VOXA/Textures/ramp");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Name(), "ramp");
    EXPECT_EQ(texture->Width(), 5);
    EXPECT_EQ(texture->Height(), 3);
    EXPECT_EQ(texture->Pixels()->At(4, 2), glm::vec4(4, 2, 7, 255) / 255.0f);
    // The full file name finds the same file.
    EXPECT_TRUE(Resources::Load<Texture>("VOXA/Textures/ramp.png"));
}

// A picture from a file is decoded for whoever asks (the renderer, to upload it) and not kept
// decoded beside the file's bytes: once the asker lets the pixels go they are gone.
TEST_F(RenderAssets, ATextureFromAFileDoesNotHoldItsDecodedPixels) {
    WritePicture("VOXA/Textures/big.png", Ramp(64, 64));
    auto texture = Resources::Load<Texture>("VOXA/Textures/big");
    ASSERT_TRUE(texture);
    std::weak_ptr<const Image> decoded = texture->Pixels();
    EXPECT_TRUE(decoded.expired());
    EXPECT_EQ(texture->Pixels()->At(63, 10), glm::vec4(63, 10, 7, 255) / 255.0f);
    // A picture given in memory is the texture's only copy and stays.
    Texture made("made", Ramp(2, 2));
    EXPECT_EQ(made.Pixels(), made.Pixels());
    EXPECT_EQ(made.Width(), 2);
}

// The header gives the size at load; pixels that do not decode are reported, by file, when the
// picture is first drawn, and come back empty.
TEST_F(RenderAssets, APictureWhosePixelsDoNotDecodeIsReportedWhenDecoded) {
    WritePicture("VOXA/Textures/whole.png", Ramp(16, 8));
    std::string bytes;
    {
        std::ifstream in(content_.Path() / "VOXA/Textures/whole.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    content_.Write("VOXA/Textures/cut.png", bytes.substr(0, 33));  // signature and header only
    auto texture = Resources::Load<Texture>("VOXA/Textures/cut");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 16);
    EXPECT_EQ(texture->Height(), 8);
    EXPECT_TRUE(texture->Pixels()->Empty());
    EXPECT_TRUE(world_.Log().Contains("VOXA/Textures/cut.png: broken texture", spdlog::level::err));
}

TEST_F(RenderAssets, APlainPictureIsASpriteOfItsWholeTextureSharedWithTextureLookUps) {
    WritePicture("VOXA/Textures/icon.png", Ramp(40, 20));
    auto sprite = Resources::Load<Sprite>("VOXA/Textures/icon");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetTexture(), Resources::Load<Texture>("VOXA/Textures/icon"));
    EXPECT_EQ(sprite->Rect(), glm::vec4(0, 0, 40, 20));
    EXPECT_EQ(sprite->Pivot(), glm::vec2(0.5f));
    EXPECT_EQ(sprite->UvRect(), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(sprite->WorldSize(), glm::vec2(0.4f, 0.2f));
}

TEST_F(RenderAssets, ASpriteFileCutsARectOutOfItsTexture) {
    WritePicture("VOXA/Textures/atlas.png", Ramp(64, 32));
    content_.Write("VOXA/Sprites/star.sprite.json", R"({"texture": "VOXA/Textures/atlas",
        "rect": [16, 8, 32, 16], "pivot": [0, 1], "pixelsPerUnit": 16, "border": [1, 2, 3, 4]})");
    auto star = Resources::Load<Sprite>("VOXA/Sprites/star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->Name(), "star");
    EXPECT_EQ(star->UvRect(), glm::vec4(0.25f, 0.25f, 0.75f, 0.75f));
    EXPECT_EQ(star->Pivot(), glm::vec2(0, 1));
    EXPECT_EQ(star->WorldSize(), glm::vec2(2, 1));
    EXPECT_EQ(star->Border(), glm::vec4(1, 2, 3, 4));
}

TEST_F(RenderAssets, BrokenPicturesAndSpriteFilesAreReportedByName) {
    WritePicture("VOXA/Textures/small.png", Ramp(8, 8));
    content_.Write("VOXA/Textures/junk.png", "not a picture at all");
    content_.Write("VOXA/Sprites/outside.sprite.json",
                   R"({"texture": "VOXA/Textures/small", "rect": [4, 4, 8, 8]})");
    content_.Write("VOXA/Sprites/nothing.sprite.json", R"({"texture": "VOXA/Textures/none"})");
    content_.Write("VOXA/Sprites/typo.sprite.json",
                   R"({"texture": "VOXA/Textures/small", "rct": 1})");
    content_.Write("VOXA/Sprites/json.sprite.json", R"({"texture": )");

    EXPECT_FALSE(Resources::Load<Texture>("VOXA/Textures/junk"));
    EXPECT_TRUE(
        world_.Log().Contains("VOXA/Textures/junk.png: broken texture", spdlog::level::err));
    for (const char* name : {"outside", "nothing", "typo", "json"}) {
        const std::string path = std::string("VOXA/Sprites/") + name;
        EXPECT_FALSE(Resources::Load<Sprite>(path)) << name;
        EXPECT_TRUE(world_.Log().Contains(path + ".sprite.json: broken sprite", spdlog::level::err))
            << name;
    }
    EXPECT_TRUE(world_.Log().Contains("outside the texture"));
    EXPECT_TRUE(world_.Log().Contains("unknown key \"rct\""));
}

TEST_F(RenderAssets, WritingAPictureWhereNoFileCanBeIsAnErrorNotACrash) {
    const auto blocker = content_.Path() / "file";
    content_.Write("file", "x");
    EXPECT_FALSE(WritePng(blocker / "shot.png", Ramp(2, 2)));
    EXPECT_FALSE(WritePng(content_.Path() / "empty.png", Image{}));
    EXPECT_EQ(world_.Log().Count(spdlog::level::err), 2u);
}

// /dev/full takes the file open and refuses every byte, as a full disk does.
TEST_F(RenderAssets, WritingAPictureToAFullDiskIsAnError) {
    ASSERT_TRUE(std::filesystem::exists("/dev/full"));
    EXPECT_FALSE(WritePng("/dev/full", Ramp(64, 64)));
    ASSERT_EQ(world_.Log().Count(spdlog::level::err), 1u);
    EXPECT_TRUE(world_.Log().Contains(std::strerror(ENOSPC)));
}

}  // namespace
}  // namespace engine
