#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "platform/ExpressAdArea.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class VOXA_GlobalManager;

// The revive offer's panel: it shows the way to revive the player can take (diamonds, a video)
// and counts ten real seconds down, so that it runs while the game stands still; at 0 it closes
// and the level HUD, which watches the shared count, ends the run.
class VOXA_RevivePanel : public engine::Component {
    VOXA_COMPONENT(VOXA_RevivePanel, engine::Component)

public:
    static void Describe(engine::TypeBuilder<VOXA_RevivePanel>& type);

    void OnEnable() override;
    void OnDisable() override;

    // Real seconds left on the count-down, shared with the level HUD, which reads it every frame.
    static float time;
    // Seconds an offer stands.
    static constexpr float kOfferSeconds = 10.0f;
    // Diamonds from which the diamond button is offered.
    static constexpr int kDiamondThreshold = 50;

    engine::Ref<engine::ui::Text> txtJiShi;
    engine::Ref<engine::ui::Button> ConfirmButton;
    engine::Ref<engine::ui::Button> videoResButton;
    engine::Ref<VOXA_GlobalManager> globalManager;
    int m_diaNum = 0;
    AndroidInvoke::ExpressAdArea adArea;

    // The count-down, started by name when the panel opens.
    void StartJiShi();
    void StopJiShi();

private:
    engine::Sequence JiShi();
    void ShowCount();
    void ChooseButtons(bool videoReady);

    engine::SequenceHandle jiShi_;
};
