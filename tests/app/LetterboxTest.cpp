/*
 * Tests the area of the window the game is drawn in and the mapping of pointer events into it.
 * LetterboxViewport keeps the full height and limits the width to three quarters of it, centring
 * the picture when the window is wider. PointerIntoViewport then moves positions so that they
 * count from the picture's left edge. The expected viewports are x, y, width and height in pixels.
 */
#include <gtest/gtest.h>

#include "engine/app/Letterbox.h"

namespace engine {
namespace {

struct LetterboxCase {
    // Becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    glm::ivec2 drawable;
    glm::ivec4 viewport;
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, KeepsThePictureAtMostThreeByFour) {
    const LetterboxCase& c = GetParam();
    EXPECT_EQ(LetterboxViewport(c.drawable), c.viewport);
}

// For 1920 x 1080 the width is 1080 * 3 / 4 = 810 and the left bar (1920 - 810) / 2 = 555.
// OddRemainder has 251 pixels to share, 125 left and 126 right. VeryFlat would come to less than
// one pixel wide, yet one is expected.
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
    // The limit at height 900 is 675, so every width from 700 up needs bars.
    for (int width = 700; width < 3000; width += 37) {
        const glm::ivec4 v = LetterboxViewport({width, 900});
        EXPECT_LE(v.z, 675);
        EXPECT_EQ(v.w, 900);
        const int left = v.x, right = width - v.x - v.z;
        // An odd remainder cannot be split evenly: at width 700 the 25 spare pixels become 12 and
        // 13.
        EXPECT_LE(std::abs(left - right), 1) << width;
        EXPECT_GE(left, 0);
    }
}

SDL_Event MouseDown(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// A 1000 x 600 point window showing a 450-wide picture from x = 275, at one and two pixels per
// point.
TEST(LetterboxTest, ThePointerIsMeasuredInsideThePicture) {
    for (const float density : {1.0f, 2.0f}) {
        // Mouse positions are in points while the drawable and viewport are in pixels, so density
        // 2 gives a 2000 x 1200 drawable with a 900-wide picture from x = 550, which is again 275
        // points.
        const glm::ivec2 drawable = glm::ivec2(1000, 600) * static_cast<int>(density);
        const glm::ivec4 viewport = LetterboxViewport(drawable);
        const SDL_Event click =
            PointerIntoViewport(MouseDown(500, 100), drawable, viewport, density);
        // Point 500 lies 225 points into the picture; times the density that is 225 of 450 pixels,
        // or 450 of 900.
        EXPECT_EQ(click.button.x * density, viewport.z / 2)
            << "the window's middle is the picture's";
        EXPECT_EQ(click.button.y, 100);
        const SDL_Event edge = PointerIntoViewport(MouseDown(275, 0), drawable, viewport, density);
        EXPECT_EQ(edge.button.x, 0);

        SDL_Event finger{};
        finger.type = SDL_FINGERDOWN;
        // Touch positions are fractions of the window, not points. Here 0.5 of 1000 is 500, and
        // (500 - 275) / 450 is 0.5 again; y stays the same because the picture has the full
        // height.
        finger.tfinger.x = 0.5f;
        finger.tfinger.y = 0.25f;
        const SDL_Event touch = PointerIntoViewport(finger, drawable, viewport, density);
        EXPECT_FLOAT_EQ(touch.tfinger.x, 0.5f);
        EXPECT_FLOAT_EQ(touch.tfinger.y, 0.25f);
        // 0.275 of the width is exactly the picture's left edge.
        finger.tfinger.x = 0.275f;
        EXPECT_NEAR(PointerIntoViewport(finger, drawable, viewport, density).tfinger.x, 0.0f,
                    1e-5f);
    }
    // A filled window changes nothing; neither do events without a position.
    const SDL_Event same =
        PointerIntoViewport(MouseDown(40, 50), {540, 1124}, {0, 0, 540, 1124}, 1);
    EXPECT_EQ(same.button.x, 40);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    EXPECT_EQ(PointerIntoViewport(key, {1000, 600}, {275, 0, 450, 600}, 1).key.keysym.sym,
              SDLK_F11);
    // A minimised window has an empty viewport, and the position has to come through unchanged.
    EXPECT_EQ(PointerIntoViewport(MouseDown(9, 9), {0, 0}, {0, 0, 0, 0}, 1).button.x, 9);
}

}  // namespace
}  // namespace engine
