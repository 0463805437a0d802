#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/ExpressAdArea.h"

namespace engine::ui {
class Button;
}

class LevelUI;
class VOXA_GlobalManager;

// The pause panel over a level: play on, start the level over, or go back to the menu. While it
// is open the express advertisement shows in its "AdPage" and the HUD's pause button is hidden.
// The HUD opens it and pauses the game; any of its buttons closes it.
class PauseUI : public engine::Component {
    VOXA_COMPONENT(PauseUI, engine::Component)

public:
    enum class BtnType { continueBtn = 0, restartBtn = 1, backMainBtn = 2 };

    static void Describe(engine::TypeBuilder<PauseUI>& type);

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    void OnBtnClicked(BtnType type);

    engine::Ref<LevelUI> levelUiScript;
    engine::Ref<engine::ui::Button> resumeBtn;
    engine::Ref<engine::ui::Button> restartBtn;
    engine::Ref<engine::ui::Button> backMainBtn;
    engine::Ref<VOXA_GlobalManager> glbMgr;
    // The express advertisement's rectangle (percentWidth ... percentTop), measured at each
    // opening.
    AndroidInvoke::ExpressAdArea expressAd;

private:
    LevelUI* LevelScreen();
    void Bind(const engine::Ref<engine::ui::Button>& button, BtnType type);
};
