// The feedback panel in the real game scene: submitting thanks the player and keeps the texts,
// an empty form is not taken, closing empties the form and hides it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/UiObjectLookup.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/VOXA_ResourcesManager.h"
#include "platform/DesktopSdkHost.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/support/UiClick.h"
#include "ui/PanelFeedback.h"

namespace {

using Toasts = std::vector<std::string>;

// Fixture whose tests begin with the game started and the feedback screen open. Click and Type
// work through screen positions and injected input, so a button that is covered or not wired up
// makes a test fail, which a direct call to the panel's handlers would miss. Outcomes are read
// from the SDK's toasts, the fields' texts and the screen's active flag.
class PanelFeedbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game_.StartGame());
        VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
        ASSERT_TRUE(resources && resources->UIGO);
        engine::Transform* screen = resources->UIGO->GetTransform().FindChild("FeedbackUI");
        ASSERT_NE(screen, nullptr);
        screen_ = &screen->Owner();
        // Shown as the menu's feedback button shows it.
        screen_->SetActive(true);
        // The frame lets the newly activated screen take effect before a test reads its rectangles
        // or clicks on it.
        game_.World().Step();
        panel_ = screen_->GetComponent<PanelFeedback>();
        ASSERT_NE(panel_, nullptr);
        ASSERT_TRUE(panel_->submitBtn && panel_->closeBtn && panel_->titelTxt &&
                    panel_->descriptionTxt);
    }

    // A fatal assertion in a helper leaves only the helper, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Click(const engine::Component& widget) {
        const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&widget.GetTransform());
        ASSERT_NE(rect, nullptr);
        glm::vec2 at;
        ASSERT_TRUE(ScreenCentreOf(*rect, at));
        auto* ui = game_.World().Engine().GetSystem<engine::ui::UiSystem>();
        ASSERT_NO_FATAL_FAILURE(
            voxa::test::ClickOnTop(game_.World(), *ui, at, widget.Owner().Name()));
    }

    // InjectText names no field, so the click that focuses the field decides where the text goes.
    // The step then hands the text to it.
    void Type(engine::ui::InputField& field, const std::string& text) {
        ASSERT_NO_FATAL_FAILURE(Click(field));
        engine::Input::InjectText(text);
        game_.World().Step();
    }

    Toasts ToastsShown() { return game_.Sdk().View().toasts; }

    voxa::test::GameFlowWorld game_;
    engine::SceneObject* screen_ = nullptr;
    PanelFeedback* panel_ = nullptr;
};

TEST_F(PanelFeedbackTest, SubmittingTwiceThanksTwiceAndKeepsTheTexts) {
    ASSERT_NO_FATAL_FAILURE(Type(*panel_->titelTxt, "卡顿"));
    ASSERT_NO_FATAL_FAILURE(Type(*panel_->descriptionTxt, "第三关有点卡"));
    // Starting the game may already have shown toasts, so the two clicks are judged against this
    // copy: with n toasts before, n + 2 are expected.
    const Toasts before = ToastsShown();
    ASSERT_NO_FATAL_FAILURE(Click(*panel_->submitBtn));
    // The second click must be answered like the first, so neither the panel nor its texts may be
    // gone after one submission.
    ASSERT_NO_FATAL_FAILURE(Click(*panel_->submitBtn));
    Toasts expected = before;
    expected.insert(expected.end(), 2, PanelFeedback::kSubmittedToast);
    EXPECT_EQ(ToastsShown(), expected);
    EXPECT_TRUE(screen_->ActiveSelf());
    EXPECT_EQ(panel_->titelTxt->GetText(), "卡顿");
    EXPECT_EQ(panel_->descriptionTxt->GetText(), "第三关有点卡");
}

TEST_F(PanelFeedbackTest, AFormWithOnlyOneOfItsTextsIsTaken) {
    for (engine::ui::InputField* field : {panel_->titelTxt.Get(), panel_->descriptionTxt.Get()}) {
        // Both fields are emptied first, so that the first pass submits a title alone and the
        // second a description alone.
        panel_->titelTxt->SetText("");
        panel_->descriptionTxt->SetText("");
        ASSERT_NO_FATAL_FAILURE(Type(*field, "闪退"));
        ASSERT_NO_FATAL_FAILURE(Click(*panel_->submitBtn));
        ASSERT_FALSE(ToastsShown().empty());
        EXPECT_EQ(ToastsShown().back(), PanelFeedback::kSubmittedToast);
    }
}

TEST_F(PanelFeedbackTest, AnEmptyFormAsksForTextInsteadOfThanking) {
    // Blanks count as no text: a check for zero length alone would accept these three spaces.
    ASSERT_NO_FATAL_FAILURE(Type(*panel_->titelTxt, "   "));
    ASSERT_NO_FATAL_FAILURE(Click(*panel_->submitBtn));
    ASSERT_FALSE(ToastsShown().empty());
    EXPECT_EQ(ToastsShown().back(), PanelFeedback::kEmptyToast);
    EXPECT_TRUE(screen_->ActiveSelf());
}

TEST_F(PanelFeedbackTest, ClosingEmptiesTheFormAndHidesThePanel) {
    ASSERT_NO_FATAL_FAILURE(Type(*panel_->titelTxt, "建议"));
    ASSERT_NO_FATAL_FAILURE(Type(*panel_->descriptionTxt, "多一些关卡"));
    ASSERT_NO_FATAL_FAILURE(Click(*panel_->closeBtn));
    EXPECT_FALSE(screen_->ActiveSelf());
    EXPECT_EQ(panel_->titelTxt->GetText(), "");
    EXPECT_EQ(panel_->descriptionTxt->GetText(), "");
    // Opened again it is empty and still answers its buttons.
    screen_->SetActive(true);
    game_.World().Step();
    ASSERT_NO_FATAL_FAILURE(Type(*panel_->titelTxt, "再来"));
    ASSERT_NO_FATAL_FAILURE(Click(*panel_->submitBtn));
    EXPECT_EQ(ToastsShown().back(), PanelFeedback::kSubmittedToast);
    EXPECT_EQ(game_.UnexpectedErrors(), 0);
}

}  // namespace
