/*
 * Moves the game between menu, play, pause, cut scene and end by setting curGameState together
 * with the engine's time scale, and tells the other managers what each move needs. OnRestartGame
 * is the long path: skin, ball, level, screens, camera and counters are prepared in that order
 * before the state changes. Sequences in the global manager wait for the state to become Playing,
 * so a state set here also lets them go on.
 */
#include "game/VOXA_GameController.h"

#include <spdlog/spdlog.h>

#include "data/VOXA_DataManager.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "game/VOXA_CameraManager.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "level/VOXA_TerrainManager.h"
#include "platform/PavorGame.h"
#include "player/VOXA_PlayerBall.h"
#include "presentation/VOXA_SoundManager.h"
#include "ui/LevelUI.h"
#include "ui/WinUI.h"

VOXA_DEFINE_COMPONENT(VOXA_GameController)

using AndroidInvoke::PavorGame;

namespace {

// The native banner's height in hundredths of the screen, while a level plays.
constexpr int kNativeBannerHeight = 100;

}  // namespace

void VOXA_GameController::OnSingletonInit() {
    // The global manager fetches this controller in its own OnSingletonInit and may still be
    // inside it at this point, so the reference is only stored here and not used.
    glbMgr = VOXA_GlobalManager::Instance();
    CurrentGameMode = GameMode::Level;
}

void VOXA_GameController::OnStart() {
    LevelHud();
}

LevelUI* VOXA_GameController::LevelHud() {
    // A HUD once found is kept; until then each call looks again, because the user interface can
    // be built after the first call.
    if (levelUI) return levelUI.Get();
    if (VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance())
        if (resources->levelUIGO) levelUI = resources->levelUIGO->GetComponent<LevelUI>();
    return levelUI.Get();
}

void VOXA_GameController::SetTimeScale(double scale) {
    if (engine::Engine* engine = GetEngine()) engine->GetTime().timeScale = scale;
}

void VOXA_GameController::SetState(GameState state, double timeScale) {
    SetTimeScale(timeScale);
    curGameState = state;
}

void VOXA_GameController::OnNormal() {
    if (glbMgr) {
        glbMgr->IsCameraFollowing = false;
        glbMgr->IsPlayerInvincible = false;
    }
    if (VOXA_TerrainManager* terrain = VOXA_TerrainManager::Instance())
        terrain->DestroyLevelObjects();
    // The sequences stop before the ball is destroyed, so that no waiting cut scene, joining or
    // emoji resumes once the game is back at the menu.
    if (glbMgr) {
        glbMgr->StopScriptSequences();
        glbMgr->DisablePlayer();
    }
    PavorGame::CloseAdBanner();
    SetState(GameState::Normal, 1.0);
}

void VOXA_GameController::OnRestartGame() {
    VOXA_DataManager* data = VOXA_DataManager::Instance();
    if (glbMgr) glbMgr->InitSkin();
    // Has to stand between the two calls around it: InitSkin sets the name back to
    // "PlayerBall_01", and InitPlayer reads it when it makes a ball.
    if (data && CurrentGameMode == GameMode::Story) data->CurrentPlayerBall = "PlayerBall_Story";
    if (glbMgr) glbMgr->InitPlayer();
    VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
    // The ball already exists by now, so a failed build goes through OnNormal, which destroys it
    // again; nothing below runs.
    if (resources && !resources->ReloadLevel()) {
        spdlog::error("The level of this game could not be built; back to the menu");
        OnNormal();
        if (resources->mainUIGO) resources->mainUIGO->SetActive(true);
        return;
    }
    if (LevelUI* hud = LevelHud(); hud && hud->skinUnlockBg)
        hud->skinUnlockBg->Owner().SetActive(false);
    if (VOXA_SoundManager* sound = VOXA_SoundManager::Instance()) sound->PreparePlayBuffers();
    if (CurrentGameMode != GameMode::Infinite && resources && resources->winUIGO)
        if (WinUI* win = resources->winUIGO->GetComponent<WinUI>()) win->PrepareForShowing();
    if (glbMgr && glbMgr->playerGO) glbMgr->playerGO->SetActive(true);
    if (glbMgr && glbMgr->playerScript) glbMgr->playerScript->InitializeGameData();
    if (VOXA_CameraManager* camera = VOXA_CameraManager::Instance()) camera->InitCamera();
    // These counters live in the data manager and not in the ball, so a new ball alone would not
    // clear them.
    if (data) {
        data->CurrentComboBlockCount = 0;
        data->CurrentBlockCount = 0;
        data->CurrentIniBlockCount = 0;
        data->CurrentIniComboCount = 1;
    }
    if (glbMgr) {
        glbMgr->IsCameraFollowing = true;
        glbMgr->IsPlayerInvincible = false;
    }
    switch (CurrentGameMode) {
        case GameMode::Level:
        case GameMode::Infinite:
            PavorGame::OpenAdNativeBanner(kNativeBannerHeight);
            curGameState = GameState::Playing;
            break;
        case GameMode::Story:
            PavorGame::CloseAdBanner();
            if (glbMgr) {
                // CombineSequence leaves this flag true, so a second story would otherwise begin
                // as already combined.
                glbMgr->IsCombined = false;
                glbMgr->PlayOpeningCutScene();
            }
            curGameState = GameState::CutScene;
            break;
    }
    // A restart out of a pause arrives with the scale at 0 from OnPauseGame; without this the new
    // game would stand still.
    SetTimeScale(1.0);
}

void VOXA_GameController::OnPlayGame() {
    if (glbMgr) {
        glbMgr->IsCameraFollowing = true;
        // The sprint is used up by the first start, even when there is no ball script to carry it
        // out. OnResumeGame does not look at it.
        if (glbMgr->isSprintOnStart) {
            if (glbMgr->playerScript) glbMgr->playerScript->ActivateInvincibleEffect();
            glbMgr->isSprintOnStart = false;
        }
    }
    SetState(GameState::Playing, 1.0);
}

void VOXA_GameController::OnPauseGame() {
    SetState(GameState::Pause, 0.0);
}

void VOXA_GameController::OnResumeGame() {
    SetState(GameState::Playing, 1.0);
}

void VOXA_GameController::OnCutScene() {
    SetState(GameState::CutScene, 1.0);
}

void VOXA_GameController::OnGameEnd() {
    curGameState = GameState::End;
    if (glbMgr) {
        glbMgr->IsCameraFollowing = false;
        glbMgr->IsPlayerInvincible = false;
    }
}

void VOXA_GameController::OnGameExit() {
    PavorGame::DoExit(&VOXA_GameController::EixtSuccess, &VOXA_GameController::ExitFail);
}

void VOXA_GameController::EixtSuccess(int, const std::string&) {
    // A static callback has no component to ask for the engine, so the current one is looked up;
    // with none running the answer is dropped.
    if (engine::Engine* engine = engine::Engine::CurrentOrNull()) engine->RequestQuit();
}

void VOXA_GameController::ExitFail(int, const std::string&, int) {
    PavorGame::ShowToast("退出失败");
}
