// The UIGallery scene as the voxa executable draws it offscreen, at two shapes of window: the
// widgets stay on their anchors, in canvas units of a 2248-unit tall canvas.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tests/support/AssetFile.h"
#include "tests/support/GlContextProbe.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"

namespace {

std::string RunVoxa(const std::string& arguments) {
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " VOXA_EXECUTABLE " " + arguments +
        " 2>&1";
    const voxa::test::CommandResult run = voxa::test::RunCommand(command);
    return run.exitCode == 0 ? run.out : "voxa failed: " + run.out;
}

// One window shape and where canvas points land on it.
struct Shot {
    int width, height;
    engine::Image image;

    float Ppu() const { return height / 2248.0f; }
    float CanvasWidth() const { return 2248.0f * width / height; }
    // A point given in canvas units from a corner of the canvas (x from the left or right edge,
    // y from the bottom or top edge), as read from the picture (rows from the top).
    glm::vec4 At(float x, float y, bool fromRight = false, bool fromTop = false) const {
        const float cx = fromRight ? CanvasWidth() - x : x;
        const float cy = fromTop ? 2248.0f - y : y;
        const int px = static_cast<int>(cx * Ppu());
        const int py = height - 1 - static_cast<int>(cy * Ppu());
        return image.At(px, py);
    }
    // A point in canvas units from the centre.
    glm::vec4 AtCentre(float x, float y) const { return At(CanvasWidth() / 2 + x, 1124.0f + y); }
};

class UiGalleryScreenshot : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(UiGalleryScreenshot, WidgetsLandOnTheirAnchors) {
    VOXA_NEEDS_GL_CONTEXT();
    const auto [width, height] = GetParam();
    voxa::test::TempDir dir;
    const auto file = dir / "gallery.png";
    const std::string out = RunVoxa(
        "--scene UIGallery --frames 3 --data-dir " + dir.Path().string() + " --window-size " +
        std::to_string(width) + "x" + std::to_string(height) + " --screenshot " + file.string());
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::string error;
    auto image = engine::DecodeImage(bytes, error);
    ASSERT_TRUE(image) << out;
    ASSERT_EQ(image->width, width);
    ASSERT_EQ(image->height, height);
    const Shot shot{width, height, std::move(*image)};

    const voxa::test::AssetFile scene("VOXA/Scenes/UIGallery.scene.json");

    // The background, between the title and the panel.
    const glm::vec4 sky = shot.At(20, 160, false, true);
    const glm::vec4 background =
        voxa::test::AssetFile::Color(scene.Component("Main Camera", "Camera")["backgroundColor"]);
    EXPECT_NEAR(sky.x, background.x, 0.03f);
    EXPECT_NEAR(sky.z, background.z, 0.03f);

    // The orange level badge hugs the top-right corner, as far in as the scene places it.
    const glm::vec2 inset =
        -voxa::test::AssetFile::Vec2(scene.Object("TopRight")["rectTransform"]["anchoredPosition"]);
    ASSERT_TRUE(inset.x > 0 && inset.y > 0) << "the badge is no longer set in from the corner";
    const glm::vec4 badge = shot.At(inset.x + 30, inset.y + 10, true, true);
    EXPECT_GT(badge.x, 0.85f);
    EXPECT_LT(badge.z, 0.35f);
    EXPECT_TRUE(glm::all(glm::lessThan(
        glm::abs(shot.At(inset.x / 2, inset.y / 2, true, true) - sky), glm::vec4(0.03f))))
        << "the corner itself is left free";

    // The picture of the raw image in the bottom-left corner: its cyan lower rows.
    const glm::vec4 picture = shot.At(50, 50);
    EXPECT_LT(picture.x, 0.5f);
    EXPECT_GT(picture.y, 0.7f);

    // The blue play button on the centred panel, and the locked one below it, paler. Widgets on
    // the panel sit at the panel's place plus their own, both from the canvas centre.
    const auto onPanel = [&](std::string_view name) {
        const auto place = [&](std::string_view object) {
            return voxa::test::AssetFile::Vec2(
                scene.Object(object)["rectTransform"]["anchoredPosition"]);
        };
        return place("Panel") + place(name);
    };
    const auto widthOf = [&](std::string_view name) {
        return voxa::test::AssetFile::Vec2(scene.Object(name)["rectTransform"]["sizeDelta"]).x;
    };
    const glm::vec2 playAt = onPanel("PlayButton");
    const glm::vec4 play = shot.AtCentre(playAt.x - 0.4f * widthOf("PlayButton"), playAt.y);
    EXPECT_GT(play.z, 0.8f);
    EXPECT_LT(play.x, 0.45f);
    const glm::vec2 lockedAt = onPanel("LockedButton");
    const glm::vec4 locked = shot.AtCentre(lockedAt.x - 0.4f * widthOf("LockedButton"), lockedAt.y);
    EXPECT_GT(locked.x, play.x + 0.15f);

    // The slider is filled green up to its value: the middle of the filled part is green, the
    // middle of the rest is grey.
    const glm::vec2 sliderAt = onPanel("VolumeSlider");
    const float sliderLeft = sliderAt.x - widthOf("VolumeSlider") / 2;
    const nlohmann::json& slider = scene.Component("VolumeSlider", "Slider");
    const float value = (slider.value("value", 0.0f) - slider.value("minValue", 0.0f)) /
                        (slider.value("maxValue", 1.0f) - slider.value("minValue", 0.0f));
    ASSERT_TRUE(value > 0.1f && value < 0.9f) << "the gallery's slider shows no split to check";
    const glm::vec4 filled =
        shot.AtCentre(sliderLeft + widthOf("VolumeSlider") * value / 2, sliderAt.y);
    EXPECT_GT(filled.y, filled.x + 0.2f);
    const glm::vec4 empty =
        shot.AtCentre(sliderLeft + widthOf("VolumeSlider") * (1 + value) / 2, sliderAt.y);
    EXPECT_NEAR(empty.x, empty.y, 0.1f);

    // The glow below "BgEffectCamera" shows beside the panel and hides behind it; the spark
    // below "ParticleCamera" covers the panel's edge.
    const glm::vec4 glow = shot.AtCentre(-370, 800);
    EXPECT_GT(glow.x, 0.9f);
    EXPECT_LT(glow.z, 0.6f);
    const glm::vec4 panelOverGlow = shot.AtCentre(-370, 700);
    EXPECT_GT(panelOverGlow.z, 0.9f);
    const glm::vec4 spark = shot.AtCentre(302, -830);
    EXPECT_GT(spark.x, 0.9f);
    EXPECT_LT(spark.y, 0.6f);

    // The title is drawn: dark ink on the light background across its box, which hangs from the
    // top edge.
    const float titleY =
        1124.0f +
        voxa::test::AssetFile::Vec2(scene.Object("Title")["rectTransform"]["anchoredPosition"]).y;
    int ink = 0;
    for (float x = -400; x <= 400; x += 4)
        for (float y = titleY - 40; y <= titleY + 40; y += 4)
            if (shot.AtCentre(x, y).x < 0.4f) ++ink;
    EXPECT_GT(ink, 40) << "the title's characters";
}

INSTANTIATE_TEST_SUITE_P(Shapes, UiGalleryScreenshot,
                         testing::Values(std::pair{540, 1124}, std::pair{768, 1024}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
