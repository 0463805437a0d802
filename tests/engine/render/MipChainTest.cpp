// A picture uploaded with mipmaps carries every level down to 1x1, each the area average of the
// level above, so that the texture is complete and a distant surface shows the picture's mean.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/OffscreenWindow.h"
#include "engine/render/TextureUpload.h"
#include "tests/support/GlContextProbe.h"

namespace {

// One mip level read back from GL. Rows follow each other without padding, four bytes a texel, so
// channel c of texel (x, y) is at (y * width + x) * 4 + c.
struct Level {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Asks about whichever texture is bound to GL_TEXTURE_2D, so the caller has to bind the one it
// means first.
int LevelParameter(int level, GLenum name) {
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
    return value;
}

Level ReadLevel(int level) {
    Level read{
        LevelParameter(level, GL_TEXTURE_WIDTH), LevelParameter(level, GL_TEXTURE_HEIGHT), {}};
    read.rgba.resize(static_cast<std::size_t>(read.width) * read.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // A level that was never defined reports a size of 0 by 0; it comes back empty and then fails
    // the size check in the test.
    if (!read.rgba.empty())
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, read.rgba.data());
    return read;
}

// How much of source texel [i, i + 1) lies in [from, to).
double Overlap(int i, double from, double to) {
    // The part of a texel inside the span, or 0 when they do not meet: for i = 2 and a span from
    // 2.333 to 4.667 it is 3 - 2.333 = 0.667.
    return std::max(0.0, std::min(to, i + 1.0) - std::max(from, double(i)));
}

// Channel `c` of texel (x, y) of a `width` x `height` level made from `above`: every texel of
// `above` weighted by the area of it that the texel covers.
double AreaAverage(const Level& above, int width, int height, int x, int y, int c) {
    // Source texels per target texel, not always whole. From 7 to 3 wide it is 2.333, so the
    // middle target texel takes 0.667 of source texel 2, all of 3 and 0.667 of 4.
    const double sx = double(above.width) / width, sy = double(above.height) / height;
    double sum = 0, weights = 0;
    for (int j = 0; j < above.height; ++j) {
        const double wy = Overlap(j, y * sy, (y + 1) * sy);
        for (int i = 0; i < above.width && wy > 0; ++i) {
            const double w = wy * Overlap(i, x * sx, (x + 1) * sx);
            sum += w * above.rgba[(std::size_t(j) * above.width + i) * 4 + c];
            weights += w;
        }
    }
    // The weights add up to the covered area, sx * sy, so dividing by them gives a mean in the 0
    // to 255 range.
    return sum / weights;
}

// Texels no smooth filter could pass for a box: a hash of the position, channels on their own.
std::vector<std::uint8_t> Noise(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // The start value is fixed, so each run tests the same picture. It must not be 0, because
    // shifts and exclusive ors would then give 0 for ever.
    std::uint32_t state = 2463534242u;
    for (std::uint8_t& byte : rgba) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return rgba;
}

// The level count follows the longer side, halved and rounded down until it is 1: 13x10, 6x5, 3x2,
// 1x1 makes 4.
struct PictureSize {
    int width;
    int height;
    int levels;  // down to 1x1
};

class MipChain : public testing::TestWithParam<PictureSize> {
protected:
    void SetUp() override {
        VOXA_NEEDS_GL_CONTEXT();
        std::string error;
        // Desktop GL is needed, since OpenGL ES 3.0 has neither glGetTexImage nor
        // glGetTexLevelParameteriv.
        window_ = engine::OffscreenWindow::Open(16, 16, error, engine::GLApi::Desktop33);
        if (!window_) VOXA_SKIP_OR_FAIL("no desktop OpenGL context here: " << error);
    }

    std::unique_ptr<engine::OffscreenWindow> window_;
};

TEST_P(MipChain, EachLevelIsTheBoxAverageOfTheOneAboveDownToOneTexel) {
    const PictureSize size = GetParam();
    const std::vector<std::uint8_t> pixels = Noise(size.width, size.height);
    const engine::GpuTexture texture =
        engine::UploadRgbaTexture(size.width, size.height, pixels.data(), true);
    glBindTexture(GL_TEXTURE_2D, texture.Handle());
    Level above = ReadLevel(0);
    ASSERT_EQ(above.rgba, pixels) << "level 0 is the picture itself";

    for (int level = 1; level < size.levels; ++level) {
        const Level below = ReadLevel(level);
        // Sides halve rounding down and stay at 1 once there: 1x9 goes to 1x4, 1x2 and 1x1.
        ASSERT_EQ(below.width, std::max(1, above.width / 2)) << "level " << level;
        ASSERT_EQ(below.height, std::max(1, above.height / 2)) << "level " << level;
        int worst = 0;
        for (int y = 0; y < below.height; ++y)
            for (int x = 0; x < below.width; ++x)
                for (int c = 0; c < 4; ++c) {
                    // The expected value comes from the level above as read back, already rounded
                    // to bytes, so rounding errors do not add up down the chain.
                    const double expected = AreaAverage(above, below.width, below.height, x, y, c);
                    const int got = below.rgba[(std::size_t(y) * below.width + x) * 4 + c];
                    // The difference is rounded to the nearest whole step, so a limit of 1 lets
                    // through anything under 1.5.
                    worst = std::max(worst, int(std::abs(got - expected) + 0.5));
                }
        EXPECT_LE(worst, 1) << "level " << level << " (" << below.width << "x" << below.height
                            << ") is off the box average by up to " << worst;
        above = below;
    }
    EXPECT_EQ(above.width * above.height, 1) << "the chain ends at 1x1";
    GLint maxLevel = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    // Levels count from 0. With a higher maximum GL would expect levels that do not exist and
    // treat the texture as incomplete.
    EXPECT_EQ(maxLevel, size.levels - 1)
        << "the texture stops at its last level, so it is complete";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Square, long, odd-sided and one-texel-wide pictures. 1x1 has no level below it, so there the
// loop is skipped.
INSTANTIATE_TEST_SUITE_P(Sizes, MipChain,
                         testing::Values(PictureSize{16, 16, 5}, PictureSize{32, 8, 6},
                                         PictureSize{7, 5, 3}, PictureSize{13, 10, 4},
                                         PictureSize{1, 9, 4}, PictureSize{6, 1, 3},
                                         PictureSize{1, 1, 1}),
                         [](const testing::TestParamInfo<PictureSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
