#include "ui/VOXA_RevivePanel.h"

#include <spdlog/spdlog.h>

#include <string>

#include "data/SettingsKeys.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/VOXA_GlobalManager.h"
#include "platform/PavorGame.h"

VOXA_DEFINE_COMPONENT(VOXA_RevivePanel)

using AndroidInvoke::PavorGame;

namespace {

// The element of the level screen that the offer hides: the sixth child of the screen's first
// child (the flying diamond box, which is not to be pressed while the run hangs on the offer).
constexpr int kHiddenChild = 5;

void SetShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
    if (button) button->Owner().SetActive(shown);
}

}  // namespace

float VOXA_RevivePanel::time = VOXA_RevivePanel::kOfferSeconds;

void VOXA_RevivePanel::Describe(engine::TypeBuilder<VOXA_RevivePanel>& type) {
    type.Field("txtJiShi", &VOXA_RevivePanel::txtJiShi)
        .Field("ConfirmButton", &VOXA_RevivePanel::ConfirmButton)
        .Field("videoResButton", &VOXA_RevivePanel::videoResButton)
        .Method("JiShi", &VOXA_RevivePanel::StartJiShi);
}

void VOXA_RevivePanel::OnEnable() {
    if (!globalManager) globalManager = VOXA_GlobalManager::Instance();
    m_diaNum = engine::Settings::GetInt(SettingsKeys::DiamondNum);
    ChooseButtons(PavorGame::IsAdReady());
    StartJiShi();
    if (engine::Transform* parent = GetTransform().Parent())
        if (engine::Transform* first = parent->GetChild(0))
            if (engine::Transform* hidden = first->GetChild(kHiddenChild))
                hidden->Owner().SetActive(false);
    adArea.OnScreenEnabled(GetTransform());
}

void VOXA_RevivePanel::OnDisable() {
    adArea.OnScreenDisabled();
    StopAllSequences();
    jiShi_ = {};
}

void VOXA_RevivePanel::ChooseButtons(bool videoReady) {
    const bool enoughDiamonds = m_diaNum >= kDiamondThreshold;
    // With neither, the buttons stay as the last offer left them.
    if (!enoughDiamonds && !videoReady) return;
    SetShown(ConfirmButton, enoughDiamonds);
    SetShown(videoResButton, videoReady);
}

void VOXA_RevivePanel::StartJiShi() {
    StopJiShi();
    jiShi_ = StartSequence(JiShi());
}

void VOXA_RevivePanel::StopJiShi() {
    if (jiShi_) StopSequence(jiShi_);
    jiShi_ = {};
}

void VOXA_RevivePanel::ShowCount() {
    if (engine::ui::Text* text = txtJiShi.Get())
        text->SetText(std::to_string(static_cast<int>(time)));
}

engine::Sequence VOXA_RevivePanel::JiShi() {
    time = kOfferSeconds;
    ShowCount();
    const engine::Engine* engine = GetEngine();
    const double start = engine ? engine->GetTime().realTime : 0.0;
    for (int step = 1;; ++step) {
        // Real seconds, since the game stands still while the offer waits; each step is timed
        // from the opening, so frames that end late do not add up to a longer offer.
        const double now = engine ? engine->GetTime().realTime : start;
        co_await engine::WaitRealSeconds(start + step - now);
        time -= 1.0f;
        ShowCount();
        if (time <= 0.0f) {
            // The level screen sees the count at 0 on its next frame and ends the run.
            Owner().SetActive(false);
            co_return;
        }
    }
}
