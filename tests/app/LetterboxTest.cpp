#include <gtest/gtest.h>

#include "engine/app/Letterbox.h"

namespace engine {
namespace {

struct LetterboxCase {
    const char* name;
    glm::ivec2 drawable;
    glm::ivec4 viewport;
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, KeepsThePictureAtMostThreeByFour) {
    const LetterboxCase& c = GetParam();
    EXPECT_EQ(LetterboxViewport(c.drawable), c.viewport);
}

INSTANTIATE_TEST_SUITE_P(Cases, LetterboxTest,
                         ::testing::Values(
                             // Narrower than 3:4: the whole window, the canvas width following it.
                             LetterboxCase{"DefaultPortrait", {540, 1124}, {0, 0, 540, 1124}},
                             LetterboxCase{"TallPhone", {1080, 2400}, {0, 0, 1080, 2400}},
                             LetterboxCase{"ExactlyThreeByFour", {768, 1024}, {0, 0, 768, 1024}},
                             // Wider: centred, bars left and right of equal width (within a pixel).
                             LetterboxCase{"LandscapeDesktop", {1920, 1080}, {555, 0, 810, 1080}},
                             LetterboxCase{"Square", {1000, 1000}, {125, 0, 750, 1000}},
                             LetterboxCase{"OddRemainder", {1001, 1000}, {125, 0, 750, 1000}},
                             LetterboxCase{"HiDpiLandscape", {2880, 1800}, {765, 0, 1350, 1800}},
                             LetterboxCase{"VeryFlat", {4000, 1}, {1999, 0, 1, 1}},
                             LetterboxCase{"Minimised", {0, 0}, {0, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LetterboxTest, AnyWiderAspectIsCentred) {
    for (int width = 700; width < 3000; width += 37) {
        const glm::ivec4 v = LetterboxViewport({width, 900});
        EXPECT_LE(v.z, 675);
        EXPECT_EQ(v.w, 900);
        const int left = v.x, right = width - v.x - v.z;
        EXPECT_LE(std::abs(left - right), 1) << width;
        EXPECT_GE(left, 0);
    }
}

}  // namespace
}  // namespace engine
