// A panel made for a common phone keeps whole on narrower screens by scaling itself down, and
// comes back to its own size where there is room.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ShrinkToFitWidth.h"
#include "tests/engine/ui/UiFixture.h"

namespace voxa::test {
namespace {

class ShrinkToFitWidthTest : public UiFixture {};

TEST_F(ShrinkToFitWidthTest, APanelShrinksOnNarrowScreensOnlyAndLiesWithinThem) {
    engine::SceneObject& panel = Rect("Panel", {0, 100}, {1000, 1600});
    panel.AddComponent<engine::ui::ShrinkToFitWidth>().margin = 12;
    struct Case {
        glm::ivec2 screen;
        float scale;
    };
    // 1080 x 2248 and wider leave room; a 9:21 phone is 963 units wide.
    for (const Case& c :
         {Case{{540, 1260}, (2248.0f * 540 / 1260 - 24) / 1000}, Case{{1080, 2248}, 1.0f},
          Case{{768, 1024}, 1.0f}, Case{{1080, 2520}, (2248.0f * 1080 / 2520 - 24) / 1000}}) {
        ui_->SetScreenSize(c.screen);
        world_.Step();
        EXPECT_NEAR(panel.GetTransform().LocalScale().x, c.scale, 1e-4f) << c.screen.x;
        EXPECT_NEAR(panel.GetTransform().LocalScale().y, c.scale, 1e-4f) << c.screen.x;
        glm::vec3 corners[4];
        engine::ui::RectOf(panel)->WorldCorners(corners);
        const float half = canvas_->SizeInUnits().x / 2;
        for (const glm::vec3& corner : corners) {
            const glm::vec4 p = canvas_->WorldToCanvas() * glm::vec4(corner, 1.0f);
            EXPECT_LE(std::abs(p.x), half - 12 + 1e-2f) << c.screen.x;
        }
    }
    EXPECT_EQ(engine::ui::ShrinkToFitWidth::ScaleFor(1000, 0, 12), 1.0f) << "no parent's width";
}

}  // namespace
}  // namespace voxa::test
