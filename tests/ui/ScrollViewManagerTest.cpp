// The paged scroll view: which page a release settles on, the arrow hints, and the glide there.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/ScreenComponents.h"
#include "ui/SwitchUI.h"
#include "ui/VOXA_StartPageScrollView.h"

namespace {

// Distance alone decides, so positions beyond the ends, such as 1.3 or -0.2, settle on the last or
// first page, and an empty list gives no page. The ties at 0.25, 0.5 and 0.75 are exact in binary
// floating point, so they really test the rule for equal distances: 0.25 lies between pages 0 and
// 0.5 and gives index 0.
TEST(ScrollViewPagesTest, TheNearestPageWinsAndTheEarlierOneOnATie) {
    const struct {
        std::vector<float> pages;
        float position;
        std::optional<std::size_t> page;
    } cases[] = {
        {{0.0f, 1.0f}, 0.5f, 0},        {{0.0f, 1.0f}, 0.6f, 1},
        {{0.0f, 1.0f}, 0.4f, 0},        {{0.0f, 1.0f}, 1.3f, 1},
        {{0.0f, 1.0f}, -0.2f, 0},       {{0.0f, 0.5f, 1.0f}, 0.25f, 0},
        {{0.0f, 0.5f, 1.0f}, 0.75f, 1}, {{0.0f, 0.5f, 1.0f}, 0.8f, 2},
        {{}, 0.5f, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VOXA_ScrollViewManager::NearestPage(c.pages, c.position), c.page)
            << "at " << c.position << " among " << c.pages.size() << " pages";
}

// Builds a view of two pages by hand and lets the paging component drive it. Tests release it
// through ReleaseAt or with injected pointer events, then step the world to watch the glide.
class StartPageScrollViewTest : public voxa::test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterScreenComponents();
        engine::SceneObject& view = Rect("StartPage", {0, 0}, {800, 600});
        view.AddComponent<engine::ui::Image>();
        scroll_ = &view.AddComponent<engine::ui::ScrollRect>();
        scroll_->vertical = false;
        scroll_->movementType = engine::ui::MovementType::Clamped;
        // Twice the view's width and shifted by 400, so the left edges meet at -400: the first
        // page is in view, and 800 units of travel lead to the second.
        engine::SceneObject& content = Rect("Content", {400, 0}, {1600, 600}, &view);
        scroll_->content = engine::ui::RectOf(content);
        // The arrows start hidden, beside the view.
        toLeft_ = &Rect("toLeft", {-460, 0}, {100, 100});
        toRight_ = &Rect("toRight", {460, 0}, {100, 100});
        toLeft_->SetActive(false);
        toRight_->SetActive(false);
        // Added last, when the scroll rect and the arrows it looks up exist; the step after it
        // lets the component start.
        pages_ = &view.AddComponent<VOXA_StartPageScrollView>();
        world_.Step();
    }

    // Lets go of the view where it stands.
    void ReleaseAt(float position) {
        // The position is set first because the release picks its page from it. The handlers are
        // called directly with empty events, so no pointer movement shifts the view.
        scroll_->SetHorizontalNormalizedPosition(position);
        pages_->OnBeginDrag({});
        pages_->OnEndDrag({});
    }

    engine::ui::ScrollRect* scroll_ = nullptr;
    VOXA_StartPageScrollView* pages_ = nullptr;
    engine::SceneObject* toLeft_ = nullptr;
    engine::SceneObject* toRight_ = nullptr;
};

TEST_F(StartPageScrollViewTest, StartsWithTwoHorizontalPagesAndFindsItsHiddenArrows) {
    EXPECT_EQ(pages_->pageListHori, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_TRUE(pages_->pageListVert.empty());
    EXPECT_TRUE(pages_->isHor);
    // True before anyone has dragged; a release turns it false.
    EXPECT_TRUE(pages_->isDrag);
    EXPECT_EQ(pages_->rect.Get(), scroll_);
    EXPECT_EQ(pages_->toLeft.Get(), toLeft_);
    EXPECT_EQ(pages_->toRight.Get(), toRight_);
}

TEST_F(StartPageScrollViewTest, ReleasedHalfWayItSettlesOnTheFirstPageAndPointsRight) {
    ReleaseAt(0.5f);
    EXPECT_FLOAT_EQ(pages_->targethorizontal, 0.0f);
    EXPECT_TRUE(toRight_->ActiveSelf());
    EXPECT_FALSE(toLeft_->ActiveSelf());
    world_.RunFor(3.0);
    EXPECT_NEAR(scroll_->HorizontalNormalizedPosition(), 0.0f, 0.01f);
}

TEST_F(StartPageScrollViewTest, ReleasedPastHalfWayItSettlesOnTheSecondPageAndPointsLeft) {
    ReleaseAt(0.6f);
    EXPECT_FLOAT_EQ(pages_->targethorizontal, 1.0f);
    EXPECT_TRUE(toLeft_->ActiveSelf());
    EXPECT_FALSE(toRight_->ActiveSelf());
    // One frame moves it by the frame time times the smoothing of the way left.
    world_.Step();
    // From 0.6 the way left is 0.4, and a frame of 1/60 s with smoothing 4 covers 4/60 of it,
    // giving about 0.627. The way left shrinks by that share each frame, so 3 s bring it well
    // within 0.01 of the page.
    EXPECT_NEAR(scroll_->HorizontalNormalizedPosition(), 0.6f + 0.4f * 4.0f / 60.0f, 1e-3f);
    world_.RunFor(3.0);
    EXPECT_NEAR(scroll_->HorizontalNormalizedPosition(), 1.0f, 0.01f);
}

TEST_F(StartPageScrollViewTest, AFingerDragHidesTheArrowsAndTheReleaseSettlesOnAPage) {
    // Brings up the right arrow first, so that its hiding during the drag can be seen.
    ReleaseAt(0.0f);
    ASSERT_TRUE(toRight_->ActiveSelf());
    // A swipe to the left over most of the view's width brings the second page in.
    engine::Input::InjectPointerDown(Px({300, 0}));
    world_.Step();
    for (int i = 1; i <= 10; ++i) {
        // Ten moves of 50 go from 300 to -200, which is 500 of the 800 units of travel, enough to
        // pass the halfway point.
        engine::Input::InjectPointerMove(Px({300.0f - 50.0f * i, 0}));
        world_.Step();
    }
    EXPECT_TRUE(pages_->isDrag);
    EXPECT_FALSE(toLeft_->ActiveSelf());
    EXPECT_FALSE(toRight_->ActiveSelf());
    const float released = scroll_->HorizontalNormalizedPosition();
    EXPECT_GT(released, 0.5f);
    // Lifted where the last move ended, so the release itself adds no movement.
    engine::Input::InjectPointerUp(Px({-200, 0}));
    world_.Step();
    EXPECT_FALSE(pages_->isDrag);
    EXPECT_FLOAT_EQ(pages_->targethorizontal, 1.0f);
    EXPECT_TRUE(toLeft_->ActiveSelf());
    world_.RunFor(3.0);
    EXPECT_NEAR(scroll_->HorizontalNormalizedPosition(), 1.0f, 0.01f);
}

using SwitchUITest = voxa::test::UiFixture;

// The arrows are assigned by hand here. Unlike the paged view, which shows the arrow towards the
// other page, this component brings both back on release.
TEST_F(SwitchUITest, HidesBothArrowsWhileDraggedAndShowsThemAfter) {
    RegisterScreenComponents();
    engine::SceneObject& row = Rect("Row", {0, 0}, {800, 300});
    SwitchUI& sw = row.AddComponent<SwitchUI>();
    sw.toLeft = &Rect("toLeft", {-460, 0}, {100, 100});
    sw.toRight = &Rect("toRight", {460, 0}, {100, 100});
    sw.OnBeginDrag({});
    EXPECT_TRUE(sw.dragging);
    EXPECT_FALSE(sw.toLeft->ActiveSelf());
    EXPECT_FALSE(sw.toRight->ActiveSelf());
    sw.OnEndDrag({});
    EXPECT_FALSE(sw.dragging);
    EXPECT_TRUE(sw.toLeft->ActiveSelf());
    EXPECT_TRUE(sw.toRight->ActiveSelf());
}

}  // namespace
