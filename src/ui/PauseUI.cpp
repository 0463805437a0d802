/*
 * Runs the pause panel and keeps the level HUD in step with it: the HUD's pause button is disabled
 * while the panel is enabled and comes back whenever it closes. Each of the three buttons closes
 * the panel first, then tells the game controller to play on, restart or go to the menu.
 */
#include "ui/PauseUI.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "platform/PavorGame.h"
#include "ui/LevelUI.h"

VOXA_DEFINE_COMPONENT(PauseUI)

using AndroidInvoke::PavorGame;

void PauseUI::Describe(engine::TypeBuilder<PauseUI>& type) {
    type.Field("resumeBtn", &PauseUI::resumeBtn)
        .Field("restartBtn", &PauseUI::restartBtn)
        .Field("backMainBtn", &PauseUI::backMainBtn);
}

// Looked up on first need and kept; while the screen is missing, each call tries again and returns
// null.
LevelUI* PauseUI::LevelScreen() {
    if (!levelUiScript)
        if (VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance())
            if (resources->levelUIGO) levelUiScript = resources->levelUIGO->GetComponent<LevelUI>();
    return levelUiScript.Get();
}

void PauseUI::OnEnable() {
    glbMgr = VOXA_GlobalManager::Instance();
    expressAd.OnScreenEnabled(GetTransform());
    // Every opening asks for an interstitial; the panel works the same whether one shows.
    PavorGame::OpenAdInters();
    if (LevelUI* hud = LevelScreen()) hud->EnablePauseBtn(false);
}

void PauseUI::OnStart() {
    Bind(resumeBtn, BtnType::continueBtn);
    Bind(restartBtn, BtnType::restartBtn);
    Bind(backMainBtn, BtnType::backMainBtn);
}

void PauseUI::Bind(const engine::Ref<engine::ui::Button>& button, BtnType type) {
    if (!button) return;
    // Leaves the listener added below as the button's only one, so binding again cannot double a
    // click.
    button->onClick.RemoveAllListeners();
    engine::Ref<PauseUI> self(this);
    button->onClick.AddListener([self, type] {
        if (self) self->OnBtnClicked(type);
    });
}

void PauseUI::OnDisable() {
    expressAd.OnScreenDisabled();
    if (LevelUI* hud = LevelScreen()) hud->EnablePauseBtn(true);
}

void PauseUI::OnBtnClicked(BtnType type) {
    // The panel goes first: closing it brings the native banner back, which the menu then
    // closes again; closed after the move to the menu, it would leave a banner over the menu.
    Owner().SetActive(false);
    VOXA_GameController* controller = VOXA_GameController::Instance();
    // The panel is already closed by now; without a controller the game's state stays as it was.
    if (!controller) return;
    switch (type) {
        case BtnType::continueBtn:
            controller->OnPlayGame();
            break;
        case BtnType::restartBtn:
            controller->OnRestartGame();
            break;
        case BtnType::backMainBtn:
            if (VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance()) {
                if (resources->levelUIGO) resources->levelUIGO->SetActive(false);
                if (resources->mainUIGO) resources->mainUIGO->SetActive(true);
            }
            // MainUI calls OnNormal from OnStart, not OnEnable, so showing the menu again does not
            // replace this call.
            controller->OnNormal();
            break;
    }
}
