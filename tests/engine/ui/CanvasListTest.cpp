// The canvases the UI fits, draws and sends the pointer to: kept as they come and go.
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/UiFixture.h"

namespace voxa::test {
namespace {

using engine::ui::Canvas;

// Canvases made here are compared by address against the list the UI system returns, so both the
// members and their order matter. Tests that use this fixture also find canvas_, the fixture's own
// canvas, in the list.
class CanvasListTest : public UiFixture {
protected:
    Canvas& AddCanvas(const char* name, int sortingOrder, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o =
            engine::ui::CreateUiObject(name, parent ? &parent->GetTransform() : nullptr);
        auto& canvas = o.AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }
    std::vector<Canvas*> Listed() const { return ui_->Canvases(); }
};

TEST_F(CanvasListTest, CanvasesComeAndGoInSortingOrder) {
    Canvas& popup = AddCanvas("Popup", 5);
    Canvas& backdrop = AddCanvas("Backdrop", -1);
    AddCanvas("Nested", 9, canvasObject_);  // drawn as part of the main canvas
    world_.Step();
    // Ascending order: -1 comes first, then the main canvas, then 5. The nested canvas is absent
    // in spite of its order of 9, because only root canvases are listed.
    EXPECT_EQ(Listed(), (std::vector<Canvas*>{&backdrop, canvas_, &popup}));

    popup.Owner().SetActive(false);
    backdrop.SetEnabled(false);
    world_.Step();
    EXPECT_EQ(Listed(), (std::vector<Canvas*>{canvas_}));

    // Backdrop stays disabled, so only Popup returns. Its new order of -3 moves it from behind
    // canvas_ in the list to the front.
    popup.Owner().SetActive(true);
    popup.sortingOrder = -3;
    world_.Step();
    EXPECT_EQ(Listed(), (std::vector<Canvas*>{&popup, canvas_}));

    // No step follows the destruction: the list must drop the canvas at once, or it would hold a
    // dangling pointer.
    engine::DestroyImmediate(&popup.Owner());
    EXPECT_EQ(Listed(), (std::vector<Canvas*>{canvas_}));
}

// A plain TEST with its own world, since the canvas has to exist before InstallUi runs.
TEST(CanvasList, ACanvasEnabledBeforeTheUiIsInstalledIsFound) {
    TestWorld world;
    engine::RegisterUiComponents();
    engine::SceneObject& o = engine::ui::CreateUiObject("Early", nullptr);
    Canvas& early = o.AddComponent<Canvas>();
    engine::ui::UiSystem& ui = engine::ui::InstallUi(world.Engine());
    ui.SetScreenSize({1000, 2248});
    world.Step();
    EXPECT_EQ(ui.Canvases(), (std::vector<Canvas*>{&early}));
    EXPECT_EQ(early.ScreenPixels(), glm::ivec2(1000, 2248)) << "the canvas was not fitted";
}

}  // namespace
}  // namespace voxa::test
