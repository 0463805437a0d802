/*
 * Looks up the global manager when enabled and has a replay click restart the run through the game
 * controller it holds.
 */
#include "ui/InfinFailUI.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/ui/Button.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"

VOXA_DEFINE_COMPONENT(InfinFailUI)

void InfinFailUI::Describe(engine::TypeBuilder<InfinFailUI>& type) {
    type.Field("replayBtn", &InfinFailUI::replayBtn);
}

void InfinFailUI::OnEnable() {
    // A manager that is already set is kept.
    if (!glbMgr) glbMgr = VOXA_GlobalManager::Instance();
}

void InfinFailUI::OnStart() {
    if (!replayBtn) return;
    engine::Ref<InfinFailUI> self(this);
    replayBtn->onClick.AddListener([self] {
        if (self) self->RestartGame();
    });
}

void InfinFailUI::RestartGame() {
    // With no manager or no controller the click does nothing.
    if (VOXA_GameController* controller = glbMgr ? glbMgr->gameCtrl.Get() : nullptr)
        controller->OnRestartGame();
}
