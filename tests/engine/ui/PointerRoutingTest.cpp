// The pointer reaches the topmost widget that takes it; presses that move become drags.
#include <gtest/gtest.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace voxa::test {
namespace {

using engine::ui::Button;
using engine::ui::Image;
using engine::ui::PointerEventData;

class PointerRouting : public UiFixture {
protected:
    // The Image gives the pointer something to hit, and the Button on the same object takes the
    // click. Among siblings, one added later lies in front. The listener holds clicks by
    // reference, so the counter must outlive the taps.
    Button& AddButton(const std::string& name, glm::vec2 at, glm::vec2 size, int& clicks,
                      engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = Rect(name, at, size, parent);
        o.AddComponent<Image>();
        Button& b = o.AddComponent<Button>();
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
};

TEST_F(PointerRouting, APanelInFrontTakesTheClickFromTheButtonBehindIt) {
    int behind = 0, onPanel = 0;
    AddButton("Behind", {0, 0}, {300, 100}, behind);
    engine::SceneObject& panel = Rect("Panel", {0, 0}, {600, 600});
    panel.AddComponent<Image>();
    AddButton("OnPanel", {0, 200}, {300, 100}, onPanel, &panel);

    // The panel has an Image but no click handler, and still keeps the tap from the button behind
    // it.
    Tap({0, 0});
    EXPECT_EQ(behind, 0);
    Tap({0, 200});
    EXPECT_EQ(onPanel, 1);

    // Without raycastTarget the panel lets the pointer through; hidden, it is not there at all.
    panel.GetComponent<Image>()->raycastTarget = false;
    Tap({0, 0});
    EXPECT_EQ(behind, 1);
    // Switched back on before hiding, so that the next tap can only pass because the panel is
    // inactive.
    panel.GetComponent<Image>()->raycastTarget = true;
    panel.SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(behind, 2);
    // Hiding the panel takes its child button away as well, so onPanel stays at 1.
    Tap({0, 200});
    EXPECT_EQ(onPanel, 1);
}

TEST_F(PointerRouting, AClickOnAButtonsLabelIsTheButtonsClick) {
    int clicks = 0;
    Button& button = AddButton("Button", {100, -300}, {300, 100}, clicks);
    // The label covers the button's centre, so the tap lands on the text first. Having no click
    // handler of its own, it leaves the click to its parent.
    engine::SceneObject& label = Rect("Label", {0, 0}, {280, 80}, &button.Owner());
    label.AddComponent<engine::ui::Text>().text = "第12关";
    Tap({100, -300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, ListenersAreAddedAndRemovedOneByOneOrAllAtOnce) {
    int clicks = 0;
    Button& button = AddButton("Button", {0, 0}, {200, 200}, clicks);
    std::vector<std::string> heard;
    // The returned handle identifies this one listener. Removing it a second time returns false
    // and leaves the others alone.
    const auto a = button.onClick.AddListener([&] { heard.push_back("a"); });
    button.onClick.AddListener([&] { heard.push_back("b"); });
    Tap({0, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(button.onClick.RemoveListener(a));
    EXPECT_FALSE(button.onClick.RemoveListener(a));
    Tap({0, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "b"}));
    button.onClick.RemoveAllListeners();
    Tap({0, 0});
    EXPECT_EQ(heard.size(), 3u);
    // The counting listener from AddButton heard the first two taps, then went with
    // RemoveAllListeners before the third.
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRouting, ANonInteractableButtonShowsItAndIgnoresClicksButStillBlocks) {
    int behind = 0, front = 0;
    AddButton("Behind", {0, 0}, {200, 200}, behind);
    // Same place and size as Behind but added later, so it covers Behind completely.
    Button& button = AddButton("Front", {0, 0}, {200, 200}, front);
    button.SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(front, 0);
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(button.Owner().GetComponent<Image>()->Tint(), button.disabledColor);
    button.SetInteractable(true);
    // Checked without a step in between: the tint follows SetInteractable at once.
    EXPECT_EQ(button.Owner().GetComponent<Image>()->Tint(), button.normalColor);
    Tap({0, 0});
    EXPECT_EQ(front, 1);
}

TEST_F(PointerRouting, APressShowsItselfAndReleasingOutsideIsNoClick) {
    int clicks = 0;
    Button& button = AddButton("Button", {0, 0}, {200, 200}, clicks);
    // Kept because a press shrinks the button, and the release has to restore exactly this scale.
    const glm::vec3 scale = button.GetTransform().LocalScale();
    engine::Input::InjectPointerDown(Px({0, 0}));
    world_.Step();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(button.Owner().GetComponent<Image>()->Tint(), button.pressedColor);
    EXPECT_LT(button.GetTransform().LocalScale().x, scale.x);
    // The button reaches only 100 units from the centre, so this release falls outside it. The
    // press ends, but no click is sent.
    engine::Input::InjectPointerUp(Px({400, 400}));
    world_.Step();
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(button.GetTransform().LocalScale(), scale);
    EXPECT_EQ(clicks, 0);
}

// A list that scrolls, with a button in each row, and a listener of its own drags beside it.
class DragListener : public engine::Component,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IEndDragHandler {
    VOXA_COMPONENT(DragListener, engine::Component)

public:
    // The listener sits on the same object as the ScrollRect, and its counts show that a drag
    // reaches both components and begins and ends once.
    void OnBeginDrag(const PointerEventData&) override { ++begins; }
    void OnEndDrag(const PointerEventData&) override { ++ends; }
    int begins = 0, ends = 0;
};

VOXA_DEFINE_COMPONENT(DragListener)

class ScrollList : public PointerRouting {
protected:
    void SetUp() override {
        PointerRouting::SetUp();
        view_ = &Rect("View", {0, 0}, {600, 800});
        view_->AddComponent<Image>();
        view_->AddComponent<engine::ui::RectMask2D>();
        scroll_ = &view_->AddComponent<engine::ui::ScrollRect>();
        listener_ = &view_->AddComponent<DragListener>();
        engine::SceneObject& content = Rect("Content", {0, 0}, {600, 2000}, view_);
        engine::ui::RectTransform* c = engine::ui::RectOf(content);
        // Anchored to the view's top edge with the pivot at its own top, the content has an
        // anchored y equal to the distance scrolled: 0 at the top, 2000 - 800 = 1200 at the
        // bottom. The width delta of 0 keeps it as wide as the view.
        c->SetAnchors({0, 1}, {1, 1});
        c->SetPivot({0.5f, 1});
        c->SetSizeDelta({0, 2000});
        c->SetAnchoredPosition({0, 0});
        scroll_->content = c;
        scroll_->horizontal = false;
        for (int i = 0; i < 10; ++i) {
            Button& row =
                AddButton("Row" + std::to_string(i), {0, 0}, {560, 180}, rowClicks_, &content);
            engine::ui::RectOf(row.Owner())->SetAnchors({0.5f, 1}, {0.5f, 1});
            // Rows are 200 units apart and 180 high, leaving gaps of 20. The view's top is at
            // canvas y 400, so row 0 is centred at 300 and covers 210 to 390.
            engine::ui::RectOf(row.Owner())->SetAnchoredPosition({0, -100.0f - 200.0f * i});
        }
        world_.Step();
    }
    engine::SceneObject* view_ = nullptr;
    engine::ui::ScrollRect* scroll_ = nullptr;
    DragListener* listener_ = nullptr;
    int rowClicks_ = 0;
};

TEST_F(ScrollList, APressThatMovesIsADragOfTheListAndNoClickOfTheRow) {
    EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 1.0f, 1e-3f);
    Tap({0, 300});
    EXPECT_EQ(rowClicks_, 1);

    // The pointer travels 400 units upwards. The bound of 350 below leaves room for the part used
    // up by the threshold.
    Drag({0, -200}, {0, 200});
    EXPECT_EQ(rowClicks_, 1);
    EXPECT_EQ(listener_->begins, 1);
    EXPECT_EQ(listener_->ends, 1);
    EXPECT_FALSE(scroll_->IsDragging());
    // Moved up by the drag (less the threshold's few units), and then by its own momentum.
    const float afterDrag = scroll_->content.Get()->AnchoredPosition().y;
    EXPECT_GT(afterDrag, 350.0f);
    // No pointer input arrives during these steps, so further movement can only come from
    // momentum.
    world_.Step(30);
    EXPECT_GT(scroll_->content.Get()->AnchoredPosition().y, afterDrag);
    EXPECT_LT(scroll_->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollList, AMoveBelowTheThresholdIsStillAClick) {
    // Five units are too few to begin a drag, and both ends lie on row 0, so the release counts as
    // its click.
    Drag({0, 300}, {0, 305}, 2);
    EXPECT_EQ(rowClicks_, 1);
    EXPECT_EQ(listener_->begins, 0);
}

TEST_F(ScrollList, NormalizedPositionMovesTheContentAndTheListSpringsBack) {
    scroll_->SetVerticalNormalizedPosition(0.0f);
    // 1200 units hidden: the bottom of the content meets the bottom of the view.
    EXPECT_NEAR(scroll_->content.Get()->AnchoredPosition().y, 1200.0f, 1e-2f);
    // Position 1 is the top and 0 the bottom, so y is (1 - 0.5) * 1200 = 600.
    scroll_->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(scroll_->content.Get()->AnchoredPosition().y, 600.0f, 1e-2f);
    EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 0.5f, 1e-4f);

    // Dragged down past its top, the content gives less than the finger, then springs back.
    scroll_->SetVerticalNormalizedPosition(1.0f);
    // Each event gets its own step, so that the press, the start of the drag and the long pull are
    // handled one after another.
    engine::Input::InjectPointerDown(Px({0, 0}));
    world_.Step();
    engine::Input::InjectPointerMove(Px({0, -20}));  // the drag begins here
    world_.Step();
    engine::Input::InjectPointerMove(Px({0, -400}));
    world_.Step();
    const float pulled = scroll_->content.Get()->AnchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    // After the drag begins at -20 the finger goes another 380 units down. Content that followed
    // it fully would pass this bound, so staying above it shows the resistance.
    EXPECT_GT(pulled, -370.0f);
    engine::Input::InjectPointerUp(Px({0, -400}));
    // The spring needs time after the release; 1.5 seconds must bring the content within one unit
    // of its top.
    world_.RunFor(1.5);
    EXPECT_NEAR(scroll_->content.Get()->AnchoredPosition().y, 0.0f, 1.0f);
}

TEST_F(ScrollList, RowsOutsideTheViewCannotBeClicked) {
    // Row 5 lies below the view's bottom edge (at -400 on the canvas) until the list scrolls.
    Tap({0, -650});
    // Row 5 is centred at 400 - 1100 = -700 and covers -790 to -610, so the tap at -650 does fall
    // on its rectangle. The mask on the view is what keeps the click from it.
    EXPECT_EQ(rowClicks_, 0);
}

}  // namespace
}  // namespace voxa::test
