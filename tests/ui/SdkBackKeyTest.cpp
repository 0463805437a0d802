// The back key while a window of the desktop SDK covers the game (a rewarded video, a page, the
// exit dialogue), in the real game scene: the key is that window's, as on a phone, and the game
// beneath neither asks to leave nor pauses.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "data/SettingsKeys.h"
#include "devtools/UiObjectLookup.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiSystem.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_ResourcesManager.h"
#include "platform/DesktopSdkHost.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/support/UiClick.h"
#include "ui/LevelUI.h"
#include "ui/MainUI.h"

namespace voxa::test {
namespace {

using AndroidInvoke::DesktopPage;
using GameMode = VOXA_GameController::GameMode;
using GameState = VOXA_GameController::GameState;

class SdkBackKeyTest : public ::testing::Test {
protected:
    // A returning player who has signed in today, on the bare menu.
    void SetUp() override {
        GameFlowWorld::StoreReturningPlayer();
        engine::Settings::SetString(SettingsKeys::SignDate, MainUI::TodayText());
        game.Sdk().SetVideoReady(true);
        ASSERT_TRUE(game.StartGame());
        game.World().Step(2);
        resources = VOXA_ResourcesManager::Instance();
        controller = VOXA_GameController::Instance();
        ASSERT_TRUE(resources && controller && resources->UIGO);
        if (engine::Transform* signIn = resources->UIGO->GetTransform().FindChild("SignInUI"))
            signIn->Owner().SetActive(false);
    }

    bool Showing(const char* screen) {
        const engine::Transform* child = resources->UIGO->GetTransform().FindChild(screen);
        return child && child->Owner().ActiveSelf();
    }

    void Click(const std::string& path) {
        engine::SceneObject* roots[] = {resources->UIGO.Get()};
        std::string error;
        engine::ui::RectTransform* rect = FindUiObject(roots, path, error);
        ASSERT_NE(rect, nullptr) << error;
        glm::vec2 at;
        ASSERT_TRUE(ScreenCentreOf(*rect, at)) << path;
        auto* ui = game.World().Engine().GetSystem<engine::ui::UiSystem>();
        ASSERT_NE(ui, nullptr);
        ASSERT_NO_FATAL_FAILURE(
            ClickOnTop(game.World(), *ui, at, path.substr(path.find_last_of('/') + 1)));
    }

    // The key, and a few frames for what it does (the SDK answers from a thread of its own).
    void PressBack() {
        engine::Input::InjectBack();
        for (int i = 0; i < 6; ++i) {
            game.World().Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        game.Sdk().FlushAnswers();
        game.World().Step();
    }

    GameFlowWorld game;
    VOXA_ResourcesManager* resources = nullptr;
    VOXA_GameController* controller = nullptr;
};

TEST_F(SdkBackKeyTest, OverTheMenuTheKeyIsTheWindowsOnTop) {
    // A rewarded video plays on: the key neither closes it (the reward would be lost) nor
    // reaches the menu beneath, which would ask to leave the game over the video.
    ASSERT_NO_FATAL_FAILURE(Click("SideLeft/btnVideo"));
    ASSERT_TRUE(game.Sdk().View().videoShowing);
    PressBack();
    EXPECT_TRUE(game.Sdk().View().videoShowing);
    EXPECT_FALSE(game.Sdk().View().exitDialogShowing);
    game.Sdk().CloseVideo();
    game.World().Step(2);

    // A page closes, and only the page.
    ASSERT_NO_FATAL_FAILURE(Click("Legal/m_btnPrivacy"));
    ASSERT_EQ(game.Sdk().View().page, DesktopPage::PrivacyPolicy);
    PressBack();
    EXPECT_EQ(game.Sdk().View().page, DesktopPage::None);
    EXPECT_FALSE(game.Sdk().View().exitDialogShowing);

    // On the bare menu the key asks to leave; a second press over the dialogue stays.
    PressBack();
    ASSERT_TRUE(game.Sdk().View().exitDialogShowing);
    PressBack();
    EXPECT_FALSE(game.Sdk().View().exitDialogShowing);
    EXPECT_FALSE(game.World().Engine().QuitRequested());
    EXPECT_TRUE(Showing("MainUI"));
}

TEST_F(SdkBackKeyTest, DuringPlayTheKeyOverAVideoDoesNotPause) {
    controller->CurrentGameMode = GameMode::Level;
    controller->OnRestartGame();
    game.World().Step(2);
    LevelUI* hud = controller->LevelHud();
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(controller->CurGameState(), GameState::Playing);
    hud->GetDiamondByVideo();  // the flying box pressed
    ASSERT_TRUE(game.Sdk().View().videoShowing);
    PressBack();
    EXPECT_EQ(controller->CurGameState(), GameState::Playing);
    EXPECT_FALSE(Showing("PauseUI"));
    // With the video gone the key pauses again.
    game.Sdk().CloseVideo();
    game.World().Step(2);
    PressBack();
    EXPECT_EQ(controller->CurGameState(), GameState::Pause);
}

}  // namespace
}  // namespace voxa::test
