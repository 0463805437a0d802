#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

class MainUI;
class RoundUI;
class VOXA_GlobalManager;
class VOXA_SignInItem;

// The daily sign-in panel: one sign-in per calendar day pays the diamonds of the day reached in
// a seven-day cycle (twice as many after a rewarded video), then hands over to the lucky
// turntable when the panel popped up by itself and today's free spin is still to be had.
class SignInUI : public engine::Component {
    VOXA_COMPONENT(SignInUI, engine::Component)

public:
    static void Describe(engine::TypeBuilder<SignInUI>& type);

    // The effect that celebrates a sign-in, from the spawn pool "Particles", and how long it
    // plays before the panel closes.
    static constexpr const char* kEffectName = "SignIn_AddDiamond_1";
    static constexpr const char* kEffectPool = "Particles";
    static constexpr float kEffectSec = 3.0f;

    std::vector<engine::Ref<VOXA_SignInItem>> itemScripts;  // the seven days, in order
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Button> signInButton;                    // plain sign-in
    engine::Ref<engine::ui::Toggle> doubleDiaBtn;                    // plain or double sign-in
    std::vector<std::shared_ptr<const engine::Sprite>> stateImages;  // [0] to sign, [1] signed
    engine::Ref<RoundUI> roundUI;
    // Set when the panel popped up by itself at the menu's start: closing it then leads on to
    // the turntable.
    bool isOpenRoundUI = false;
    engine::Ref<engine::ui::Button> signInDoubleBtn;  // sign-in after a rewarded video
    engine::Ref<VOXA_GlobalManager> globalManager;
    int continuousSignTimes = 0;  // sign-ins in the current cycle
    int m_diaNum = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // The menu has just shown the panel: keep it open only if today's sign-in is still to do.
    void CheckAutoPopOut();
    // Leaves the panel, on to the turntable when it popped up by itself and today's free spin
    // is still to be had.
    void OnCloseButton();
    // The toggle chooses between the plain and the double sign-in button.
    void OnValueChange();
    void OnSignInButton();
    // Asks for a rewarded video; a watched one signs in for double diamonds.
    void DoubleDiaButton();
    // The reward of a watched video.
    void DoubleSign();

    // True while today has not been signed.
    static bool CanSign();
    // Today's local date as the store keeps the last sign-in: year, month and day in plain
    // decimal, without zeros in front or separators (5 January 2026 is "202615").
    static std::string TodayDateText();

private:
    // Signs today for `multiple` times the day's reward. False (logged) when today is signed
    // already or the day has no reward.
    bool Sign(int multiple);
    void ShowItems();
    void SetSignButtonsInteractable(bool interactable);
    // Shows or hides the turntable by the hand-over rule.
    void HandOverToTurntable();
    engine::Sequence SignInEffect(int day);
    void ReturnEffect();
    MainUI* FindMainUI() const;
    RoundUI* FindRoundUI();
    const std::vector<int>* Rewards() const;

    engine::Ref<engine::SceneObject> effect;  // the celebration while it plays
};
