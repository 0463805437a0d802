/*
 * Fills the end-of-run screen each time it is enabled and handles its close and replay buttons.
 * OnEnable picks the scores and panel from the controller's current mode, tells the controller the
 * game has ended, starts the fail music and hands the screen to expressAd. The manager pointer it
 * stores is the one the button handlers use later to reach the controller. Closing goes back to
 * the main screen, while replaying leaves the screen switching to the controller.
 */
#include "ui/FailUI.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <string>

#include "data/VOXA_DataManager.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "presentation/VOXA_SoundManager.h"

VOXA_DEFINE_COMPONENT(FailUI)

using GameMode = VOXA_GameController::GameMode;

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void FailUI::Describe(engine::TypeBuilder<FailUI>& type) {
    type.Field("score", &FailUI::score)
        .Field("highScoreTxt", &FailUI::highScoreTxt)
        .Field("closeBtn", &FailUI::closeBtn)
        .Field("replayBtn", &FailUI::replayBtn)
        .Field("shareBtn", &FailUI::shareBtn)
        .Field("infinEnd", &FailUI::infinEnd)
        .Field("classicEnd", &FailUI::classicEnd);
}

void FailUI::OnEnable() {
    glbMgr = VOXA_GlobalManager::Instance();
    if (VOXA_DataManager* data = VOXA_DataManager::Instance()) userInfo = data->GetUserInfo();
    // Both panels are hidden first because the mode may differ from the last showing; otherwise
    // the other mode's panel could stay up. In Story mode neither is shown again.
    SetShown(infinEnd, false);
    SetShown(classicEnd, false);
    VOXA_GameController* controller = glbMgr ? glbMgr->gameCtrl.Get() : nullptr;
    if (glbMgr && controller) {
        switch (controller->CurrentGameMode) {
            case GameMode::Level:
                ShowScores(glbMgr->PlayerScore(), glbMgr->PlayerHighestScore());
                SetShown(classicEnd, true);
                break;
            case GameMode::Infinite:
                ShowScores(glbMgr->PlayerIniScore(), glbMgr->PlayerIniHighScr());
                SetShown(infinEnd, true);
                break;
            case GameMode::Story:
                spdlog::error("StoryMode ending shouldn't go to here.");
                break;
        }
    }
    // Called after the scores have been read, so the screen shows them as they stood before the
    // controller ended the game.
    if (controller) controller->OnGameEnd();
    if (VOXA_SoundManager* sound = glbMgr ? glbMgr->soundMgr.Get() : nullptr)
        sound->PlaySfx(VOXA_SoundManager::AudioSourceType::BgMusic,
                       VOXA_SoundManager::Clips::GameFailNormal, false);
    // The buttons may have been left pressed (shrunk) when the screen last went away.
    for (const engine::Ref<engine::ui::Button>& button : {replayBtn, closeBtn})
        if (button) button->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    expressAd.OnScreenEnabled(GetTransform());
}

void FailUI::ShowScores(int runScore, int bestScore) {
    if (score) score->SetText(std::to_string(runScore));
    if (highScoreTxt) highScoreTxt->SetText(fmt::format(kHighScoreFormat, bestScore));
}

void FailUI::OnStart() {
    // Listeners are added here and not in OnEnable, which runs at every showing and would stack
    // another pair each time. The Ref is tested at each click, so a click after the screen is gone
    // does nothing.
    engine::Ref<FailUI> self(this);
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (self) self->OnCloseBtnClicked();
        });
    if (replayBtn)
        replayBtn->onClick.AddListener([self] {
            if (self) self->RestartGame();
        });
    // The share button has nothing to share to.
}

void FailUI::OnDisable() {
    expressAd.OnScreenDisabled();
}

void FailUI::EnableCloseBtn(bool isEnable) {
    if (closeBtn) closeBtn->Owner().SetActive(isEnable);
}

void FailUI::OnCloseBtnClicked() {
    VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
    // Each screen is checked on its own, so a missing one does not keep the other from switching.
    if (resources && resources->levelUIGO) resources->levelUIGO->SetActive(false);
    if (resources && resources->mainUIGO) resources->mainUIGO->SetActive(true);
    // Hidden before the menu state: leaving the screen brings the banner back, and the menu
    // state closes it again, so the menu shows without one.
    Owner().SetActive(false);
    if (VOXA_GameController* controller = glbMgr ? glbMgr->gameCtrl.Get() : nullptr)
        controller->OnNormal();
}

void FailUI::RestartGame() {
    // The restart hides every screen but the level's, this one too.
    if (VOXA_GameController* controller = glbMgr ? glbMgr->gameCtrl.Get() : nullptr)
        controller->OnRestartGame();
}
