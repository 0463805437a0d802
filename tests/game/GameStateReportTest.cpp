// The "game" section of the state report, read while the game runs.
#include <gtest/gtest.h>

#include "data/SettingsKeys.h"
#include "engine/settings/Settings.h"
#include "game/GameStateReport.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "tests/game/GameFlowWorld.h"

TEST(GameStateReportTest, TheSectionNamesModeStateAndScreensAndHoldsTheScores) {
    voxa::test::GameFlowWorld game;
    game.Load("LogoScene");
    EXPECT_TRUE(GameStateReport().is_null()) << "no game runs in the logo scene";

    // Stored before StartGame so that start-up reads them: the 42 diamonds and highest level 7
    // come back in the menu's report below.
    voxa::test::GameFlowWorld::StoreReturningPlayer();
    engine::Settings::SetInt(SettingsKeys::DiamondNum, 42);
    engine::Settings::SetInt(SettingsKeys::HighestLevel, 7);
    ASSERT_TRUE(game.StartGame());
    nlohmann::json menu = GameStateReport();
    EXPECT_EQ(menu["mode"], "Level");
    EXPECT_EQ(menu["state"], "Normal");
    // The menu, with the day's sign-in it pops up over itself on a fresh store.
    EXPECT_EQ(menu["screens"], nlohmann::json::array({"MainUI", "SignInUI"}));
    EXPECT_EQ(menu["diamonds"], 42);
    EXPECT_EQ(menu["level"], 7);

    auto* controller = VOXA_GameController::Instance();
    auto* global = VOXA_GlobalManager::Instance();
    // The mode is set before the restart, which begins the run in whatever mode is current.
    controller->CurrentGameMode = VOXA_GameController::GameMode::Infinite;
    controller->OnRestartGame();
    // The two scores are kept apart: 350 is reported as the endless score and 20 as the ordinary
    // one. Each also becomes its own best, since the settings store started out fresh.
    global->SetPlayerIniScore(350);
    global->SetPlayerScore(20);
    controller->OnPauseGame();
    const nlohmann::json paused = GameStateReport();
    EXPECT_EQ(paused["mode"], "Infinite");
    EXPECT_EQ(paused["state"], "Pause");
    EXPECT_EQ(paused["timeScale"], 0.0);
    // Pausing shows in the state and the zero time scale, not as another screen; the menu and
    // sign-in from before are gone from the list.
    EXPECT_EQ(paused["screens"], nlohmann::json::array({"LevelUI"}));
    EXPECT_EQ(paused["endlessScore"], 350);
    EXPECT_EQ(paused["endlessBest"], 350);
    EXPECT_EQ(paused["score"], 20);
    EXPECT_EQ(paused["bestScore"], 20);
}
