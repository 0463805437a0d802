// The pause panel over a level in the started game scene, with the desktop SDK behind the bridge:
// its advertisements and its three buttons, pressed as a person would.
#include <gtest/gtest.h>

#include <string>

#include "data/VOXA_DataManager.h"
#include "devtools/UiObjectLookup.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "platform/DesktopSdkHost.h"
#include "platform/ExpressAdArea.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/support/UiClick.h"
#include "ui/PauseUI.h"

namespace {

using AndroidInvoke::DesktopBanner;
using AndroidInvoke::DesktopFullScreenAd;
using GameMode = VOXA_GameController::GameMode;
using GameState = VOXA_GameController::GameState;

// Longer than the desktop SDK's interstitial, which covers the screen until it closes itself.
constexpr double kInterstitialSec = 3.5;

// Fixture that brings a started game to the pause panel and looks at it from both sides: the panel
// and game state through the controller and resources, the advertisements through the desktop
// SDK's view. A test calls PlayAndPause for a fresh run or Pause for the run already going, then
// Press for one of the panel's buttons.
class PauseUITest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stored player has to be in place before StartGame, which starts from what is stored.
        voxa::test::GameFlowWorld::StoreReturningPlayer();
        ASSERT_TRUE(game.StartGame());
        // Answers to what the game asked of the SDK while starting are let in here, and the five
        // frames let the game act on them, so they cannot mix with the advertisements a test
        // checks.
        game.Sdk().FlushAnswers();
        game.World().Step(5);
        controller = VOXA_GameController::Instance();
        resources = VOXA_ResourcesManager::Instance();
        ASSERT_TRUE(controller && resources && resources->pauseUIGO);
        pause = resources->pauseUIGO->GetComponent<PauseUI>();
        ASSERT_NE(pause, nullptr) << "the layout carries the panel's component";
        ui = game.World().Engine().GetSystem<engine::ui::UiSystem>();
        ASSERT_NE(ui, nullptr);
    }

    // A level being played, then paused as the HUD's pause button does it.
    void PlayAndPause() {
        // Mode and level are chosen before OnRestartGame, because that call starts the run from
        // them.
        controller->CurrentGameMode = GameMode::Level;
        VOXA_DataManager::Instance()->SetCurrentLevelID(1);
        controller->OnRestartGame();
        game.World().Step(2);
        Pause();
    }

    void Pause() {
        resources->pauseUIGO->SetActive(true);
        // Frames still run at a time scale of 0, but game time stands still, which is why the ball
        // holds its place while the panel is open.
        game.World().Time().timeScale = 0.0;
        controller->SetCurGameState(GameState::Pause);
        game.World().Step();
    }

    // Waits out the interstitial, then presses the panel's button `name`.
    void Press(const std::string& name) {
        // The interstitial asked for at the opening would take the click. It has to close while
        // the game's time scale is still 0.
        game.World().RunFor(kInterstitialSec);
        engine::Transform* button = resources->pauseUIGO->GetTransform().Find("Panel/" + name);
        ASSERT_NE(button, nullptr) << name;
        auto* rect = engine::ui::RectOf(button->Owner());
        ASSERT_NE(rect, nullptr);
        glm::vec2 at;
        ASSERT_TRUE(ScreenCentreOf(*rect, at));
        ASSERT_NO_FATAL_FAILURE(voxa::test::ClickOnTop(game.World(), *ui, at, name));
    }

    // A fresh look at the SDK's state on each call, so a check made after a press must call it
    // again.
    AndroidInvoke::DesktopSdkView Ads() { return game.Sdk().View(); }
    static bool Shown(const engine::Ref<engine::SceneObject>& screen) {
        return screen && screen->ActiveSelf();
    }

    voxa::test::GameFlowWorld game;
    VOXA_GameController* controller = nullptr;
    VOXA_ResourcesManager* resources = nullptr;
    PauseUI* pause = nullptr;
    engine::ui::UiSystem* ui = nullptr;
};

TEST_F(PauseUITest, EachOpeningShowsTheExpressAdClosesTheBannerAndAsksForAnInterstitial) {
    PlayAndPause();
    ASSERT_EQ(Ads().banner, DesktopBanner::None);
    const auto express = Ads().express;
    ASSERT_TRUE(express.has_value());
    engine::Transform* adPage = resources->pauseUIGO->GetTransform().FindChild("AdPage");
    ASSERT_NE(adPage, nullptr);
    // The expected area is measured from the layout's own AdPage object, so moving that object in
    // the layout does not break the test.
    const auto measured = AndroidInvoke::MeasureExpressAd(*engine::ui::RectOf(adPage->Owner()));
    ASSERT_TRUE(measured.has_value());
    EXPECT_EQ(express->top, measured->percentTop);
    EXPECT_EQ(express->left, measured->percentLeft);
    EXPECT_EQ(express->width, measured->percentWidth);
    EXPECT_EQ(express->height, measured->percentHeight);
    // The panel also keeps the area it asked for, and it must agree with the measured one.
    EXPECT_EQ(pause->expressAd.Rect(), *measured);
    EXPECT_EQ(Ads().fullScreenAd, DesktopFullScreenAd::Interstitial);

    ASSERT_NO_FATAL_FAILURE(Press("resumeBtn"));
    EXPECT_FALSE(Ads().express.has_value());
    EXPECT_EQ(Ads().banner, DesktopBanner::Native);
    EXPECT_EQ(Ads().nativeBannerHeight, 100);
    // Press has waited 3.5 s, longer than the interstitial lasts, so nothing covers the screen any
    // more.
    EXPECT_EQ(Ads().fullScreenAd, DesktopFullScreenAd::None);

    // The second opening asks again.
    Pause();
    EXPECT_EQ(Ads().fullScreenAd, DesktopFullScreenAd::Interstitial);
    EXPECT_TRUE(Ads().express.has_value());
    EXPECT_EQ(Ads().banner, DesktopBanner::None);
}

TEST_F(PauseUITest, EachButtonClosesThePanelAndLeadsOn) {
    struct Case {
        const char* button;
        GameState state;
        bool levelShown;
        bool menuShown;
        DesktopBanner banner;
    };
    const Case cases[] = {
        {"resumeBtn", GameState::Playing, true, false, DesktopBanner::Native},
        {"restartBtn", GameState::Playing, true, false, DesktopBanner::Native},
        // The menu has no banner, though closing the panel brings one back.
        {"backMainBtn", GameState::Normal, false, true, DesktopBanner::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case gets a run of its own, whatever screen the case before it ended on.
        PlayAndPause();
        VOXA_GlobalManager* global = VOXA_GlobalManager::Instance();
        // A marker that tells the outcomes apart: resuming must keep 42, restarting must bring the
        // score back to 0.
        global->playerScore = 42;
        ASSERT_TRUE(global->playerGO);
        // Taken while paused. Press lets 3.5 s go by before it clicks, so a ball that kept falling
        // would be well away from this height; the tolerance of 3 leaves room for the frames that
        // run after the click.
        const float heldAt = global->playerGO->GetTransform().Position().y;
        const std::string button = c.button;
        // A sprint chosen on the video start page waits for play to go on.
        global->isSprintOnStart = button == "resumeBtn";
        ASSERT_NO_FATAL_FAILURE(Press(c.button));
        // Nothing moved while the panel was open.
        if (global->playerGO && c.state == GameState::Playing) {
            EXPECT_NEAR(global->playerGO->GetTransform().Position().y, heldAt, 3.0f);
        }
        EXPECT_EQ(controller->CurGameState(), c.state);
        // Whichever button closes the panel, time has to run again, or the next level or the menu
        // would stand still.
        EXPECT_EQ(game.World().Time().timeScale, 1.0);
        EXPECT_FALSE(Shown(resources->pauseUIGO));
        EXPECT_EQ(Shown(resources->levelUIGO), c.levelShown);
        EXPECT_EQ(Shown(resources->mainUIGO), c.menuShown);
        EXPECT_FALSE(Ads().express.has_value());
        EXPECT_EQ(Ads().banner, c.banner);
        if (button == "restartBtn") {
            EXPECT_EQ(global->PlayerScore(), 0);
        } else if (button == "resumeBtn") {
            EXPECT_EQ(global->PlayerScore(), 42);
            // Resuming uses the waiting sprint up: the flag is cleared and the ball is invincible
            // instead.
            EXPECT_FALSE(global->isSprintOnStart);
            EXPECT_TRUE(global->IsPlayerInvincible);
        } else {
            EXPECT_FALSE(global->playerGO);
        }
        // Puts the menu away, so that it cannot lie over the level of a following case.
        if (resources->mainUIGO) resources->mainUIGO->SetActive(false);
    }
    EXPECT_EQ(game.UnexpectedErrors(), 0);
}

}  // namespace
