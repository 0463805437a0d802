/*
 * Pays out one sign-in per calendar day and shows how far the seven-slot cycle has come. Each
 * opening reloads the diamonds and the sign-in count from Settings, draws the slots and offers the
 * plain or the video button. Both routes end in Sign, which checks the stored date, pays, stores
 * and starts the celebration; once that has played, the panel closes through OnCloseButton.
 * CheckAutoPopOut relies on the count OnEnable has loaded, so it has to run after the panel was
 * shown.
 */
#include "ui/SignInUI.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <chrono>

#include "data/SettingsKeys.h"
#include "data/VOXA_DataManager.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/pool/SpawnPool.h"
#include "engine/pool/SpawnPools.h"
#include "engine/render/Sprite.h"
#include "engine/resources/AssetField.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "platform/AdPlacement.h"
#include "platform/PavorGame.h"
#include "ui/MainUI.h"
#include "ui/RoundUI.h"
#include "ui/VOXA_SignInItem.h"

VOXA_DEFINE_COMPONENT(SignInUI)

using AndroidInvoke::PavorGame;
using engine::Settings;
namespace Keys = SettingsKeys;

namespace {

constexpr const char* kNoVideoToast = "暂无视频广告，请稍后再试";
constexpr int kCycleDays = 7;

void SetActive(engine::Component* component, bool active) {
    if (component) component->Owner().SetActive(active);
}

// The object of that name anywhere below `root`.
engine::SceneObject* FindBelow(const engine::Transform& root, std::string_view name) {
    // Each child is tested before its own subtree, so the first match in depth-first order wins;
    // whether an object is showing plays no part.
    for (engine::Transform* child : root.Children()) {
        if (child->Owner().Name() == name) return &child->Owner();
        if (engine::SceneObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// DoubleDiaButton schedules DoubleSign by the name registered here, so the two strings have to
// stay the same.
void SignInUI::Describe(engine::TypeBuilder<SignInUI>& type) {
    type.Field("itemScripts", &SignInUI::itemScripts)
        .Field("closeButton", &SignInUI::closeButton)
        .Field("signInButton", &SignInUI::signInButton)
        .Field("doubleDiaBtn", &SignInUI::doubleDiaBtn)
        .Field("stateImages", &SignInUI::stateImages)
        .Field("isOpenRoundUI", &SignInUI::isOpenRoundUI)
        .Field("signInDoubleBtn", &SignInUI::signInDoubleBtn)
        .Method("OnCloseButton", &SignInUI::OnCloseButton)
        .Method("OnValueChange", &SignInUI::OnValueChange)
        .Method("DoubleSign", &SignInUI::DoubleSign);
}

// The casts hand fmt plain numbers. CanSign compares this text with the stored one, so after a
// change of format a day already signed would count as unsigned.
std::string SignInUI::TodayDateText() {
    const std::chrono::year_month_day today = engine::Clock::Today();
    return fmt::format("{}{}{}", static_cast<int>(today.year()),
                       static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day()));
}

bool SignInUI::CanSign() {
    return Settings::GetString(Keys::SignDate) != TodayDateText();
}

// The listeners are added here because OnEnable runs at every showing and would add them again.
void SignInUI::OnCreate() {
    engine::Ref<SignInUI> self(this);
    if (engine::ui::Button* button = signInDoubleBtn.Get())
        button->onClick.AddListener([self] {
            if (self) self->DoubleDiaButton();
        });
    if (engine::ui::Button* button = signInButton.Get())
        button->onClick.AddListener([self] {
            if (self) self->OnSignInButton();
        });
}

void SignInUI::OnEnable() {
    // Sign adds to this copy and writes the sum back, so it is read afresh at each opening.
    m_diaNum = Settings::GetInt(Keys::DiamondNum);
    if (!globalManager) globalManager = VOXA_GlobalManager::Instance();
    // SignInEffect hides the close button and does not show it again, so each opening has to.
    SetActive(closeButton.Get(), true);
    SetSignButtonsInteractable(CanSign());

    const std::vector<int>* rewards = Rewards();
    for (std::size_t i = 0; i < itemScripts.size(); ++i) {
        VOXA_SignInItem* item = itemScripts[i].Get();
        if (!item) continue;
        item->SetDiamondNum(rewards && i < rewards->size() ? fmt::format("x{}", (*rewards)[i])
                                                           : std::string("x?"));
    }

    // Nothing in this class resets the count for a missed day, so it counts sign-ins, not days in
    // a row.
    continuousSignTimes = Settings::GetInt(Keys::SignNum);
    // A count below zero would pick a reward before the first day; nothing in the game writes
    // one, so it is a damaged store and signing stays closed.
    if (continuousSignTimes < 0) {
        SetSignButtonsInteractable(false);
        spdlog::error("Can't acquire continuous signTimes! SignIn forbidden.");
        return;
    }
    // After the seventh sign-in the store holds 7, and the ticks stay for the celebration. The
    // next opening takes the count back to 0 here, so the first day's reward is next.
    if (continuousSignTimes >= kCycleDays) {
        continuousSignTimes = 0;
        Settings::SetInt(Keys::SignNum, 0);
    }
    ShowItems();

    // With a video ready the double button is offered first; otherwise only the plain one remains.
    // Both are set directly here rather than left to OnValueChange.
    const bool videoReady = PavorGame::IsAdReady();
    if (engine::ui::Toggle* toggle = doubleDiaBtn.Get()) {
        toggle->Owner().SetActive(videoReady);
        toggle->SetIsOn(videoReady, false);
    }
    SetActive(signInDoubleBtn.Get(), videoReady);
    SetActive(signInButton.Get(), !videoReady);
}

void SignInUI::OnDisable() {
    // The reward is already stored when the celebration starts, so stopping it here loses no
    // diamonds.
    StopAllSequences();
    // A panel closed while its celebration plays gives the effect back all the same.
    ReturnEffect();
}

// With a count of 3, slots 0 to 2 show the signed picture and the tick, while slots 3 to 6 show
// the picture to sign and their content.
void SignInUI::ShowItems() {
    const std::shared_ptr<const engine::Sprite> toSign =
        stateImages.size() > 0 ? stateImages[0] : nullptr;
    const std::shared_ptr<const engine::Sprite> signed_ =
        stateImages.size() > 1 ? stateImages[1] : nullptr;
    for (std::size_t i = 0; i < itemScripts.size(); ++i) {
        VOXA_SignInItem* item = itemScripts[i].Get();
        if (!item) continue;
        const bool done = static_cast<int>(i) < continuousSignTimes;
        item->SetItemImage(done ? signed_ : toSign);
        item->SetContentActive(!done);
        item->SetTickActive(done);
    }
}

// Both are locked together because the toggle can swap them: locking just the visible one would
// leave the other open to a press.
void SignInUI::SetSignButtonsInteractable(bool interactable) {
    if (engine::ui::Button* button = signInButton.Get()) button->SetInteractable(interactable);
    if (engine::ui::Button* button = signInDoubleBtn.Get()) button->SetInteractable(interactable);
}

void SignInUI::CheckAutoPopOut() {
    if (!CanSign()) {
        SetSignButtonsInteractable(false);
        isOpenRoundUI = false;
        Owner().SetActive(false);
        return;
    }
    // A damaged count keeps the buttons locked as the opening left them.
    SetSignButtonsInteractable(continuousSignTimes >= 0);
    isOpenRoundUI = true;
}

// The turntable is also switched off when a condition fails, not just left alone. A missing
// frequency key counts as a free spin still to be had, and so does the value 1.
void SignInUI::HandOverToTurntable() {
    RoundUI* round = FindRoundUI();
    if (!round) {
        spdlog::warn("SignInUI: no turntable to hand over to");
        return;
    }
    const bool freeSpinLeft =
        !Settings::HasKey(Keys::LotteryFrequency) || Settings::GetInt(Keys::LotteryFrequency) == 1;
    round->Owner().SetActive(isOpenRoundUI && freeSpinLeft);
}

void SignInUI::OnCloseButton() {
    HandOverToTurntable();
    Owner().SetActive(false);
}

void SignInUI::OnValueChange() {
    const engine::ui::Toggle* toggle = doubleDiaBtn.Get();
    const bool isDouble = toggle && toggle->IsOn();
    SetActive(signInButton.Get(), !isDouble);
    SetActive(signInDoubleBtn.Get(), isDouble);
}

void SignInUI::OnSignInButton() {
    Sign(1);
}

void SignInUI::DoubleDiaButton() {
    engine::Ref<SignInUI> self(this);
    // The answer may come after the panel has gone.
    PavorGame::OpenAd([self](const std::string& answer) {
        if (!self) return;
        // Any answer other than "success" ends in the toast. The sign-in itself follows 0.1
        // seconds later through Invoke, not inside the callback.
        if (answer == "success")
            self->Invoke("DoubleSign", 0.1f);
        else
            PavorGame::ShowToast(kNoVideoToast);
    });
}

void SignInUI::DoubleSign() {
    AndroidInvoke::AdPlacement::AfterRewardGranted();
    Sign(2);
}

bool SignInUI::Sign(int multiple) {
    // A video's reward may arrive after a plain sign-in of the same day: one sign-in a day.
    if (!CanSign()) {
        spdlog::warn("SignInUI: today ({}) is signed already", TodayDateText());
        return false;
    }
    // The count of finished sign-ins is also the index of today's reward: with 2 signed, entry 2
    // is the third day's. If that is 50, a double sign-in adds 100 and stores a count of 3.
    const int day = continuousSignTimes;
    if (day < 0) {
        spdlog::error("Can't acquire continuous signTimes! SignIn forbidden.");
        return false;
    }
    const std::vector<int>* rewards = Rewards();
    if (!rewards || day >= static_cast<int>(rewards->size())) {
        spdlog::error("SignInUI: no sign-in reward for day {} (the table has {}); not signed",
                      day + 1, rewards ? rewards->size() : 0);
        return false;
    }
    const int reward = (*rewards)[static_cast<std::size_t>(day)];
    continuousSignTimes = day + 1;
    m_diaNum += multiple * reward;
    Settings::SetInt(Keys::SignNum, continuousSignTimes);
    // The double sign-in stores its diamonds before the date, the plain one after it.
    const bool doubled = multiple > 1;
    if (!doubled) Settings::SetString(Keys::SignDate, TodayDateText());
    Settings::SetInt(Keys::DiamondNum, m_diaNum);
    if (doubled) Settings::SetString(Keys::SignDate, TodayDateText());
    ShowItems();  // the day just signed shows its tick while the panel celebrates
    SetSignButtonsInteractable(false);
    StartSequence(SignInEffect(continuousSignTimes));
    return true;
}

// Runs as a coroutine: the effect appears, kEffectSec passes, then the menu is updated and the
// panel closes. Without a pool or a menu the wait and the closing still take place.
engine::Sequence SignInUI::SignInEffect(int day) {
    SetActive(closeButton.Get(), false);
    MainUI* main = FindMainUI();
    engine::SceneObject* parent = main ? main->uiParticleParent.Get() : nullptr;
    if (engine::SpawnPool* pool = engine::SpawnPools::Find(kEffectPool)) {
        effect = pool->Spawn(kEffectName, parent ? &parent->GetTransform() : nullptr);
        if (engine::SceneObject* shown = effect.Get()) {
            shown->GetTransform().SetLocalPosition({0.0f, 0.0f, 50.0f});
            shown->GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
        }
    } else {
        spdlog::warn("SignInUI: no spawn pool \"{}\" for the sign-in effect", kEffectPool);
    }
    co_await engine::WaitSeconds(kEffectSec);
    // Returned before OnCloseButton hides the panel; the ReturnEffect in OnDisable then finds an
    // empty reference and does nothing.
    ReturnEffect();
    if (main) {
        main->UpdateDiamondNum();
        if (engine::SceneObject* hint = FindBelow(main->Owner().GetTransform(), "signInHint"))
            hint->SetActive(false);
    }
    spdlog::info("Sign in SUCCESS! Days: {}", day);
    OnCloseButton();
}

void SignInUI::ReturnEffect() {
    engine::SceneObject* shown = effect.Get();
    // The reference is emptied first, so a second call returns early. IsSpawned then keeps an
    // object the pool no longer counts as out from being given back again.
    effect.Reset();
    if (!shown) return;
    if (engine::SpawnPool* pool = engine::SpawnPools::Find(kEffectPool);
        pool && pool->IsSpawned(*shown))
        pool->Despawn(*shown);
}

MainUI* SignInUI::FindMainUI() const {
    const VOXA_GlobalManager* global = globalManager.Get();
    const VOXA_ResourcesManager* resources = global ? global->resMgr.Get() : nullptr;
    engine::SceneObject* menu = resources ? resources->mainUIGO.Get() : nullptr;
    return menu ? menu->GetComponent<MainUI>() : nullptr;
}

RoundUI* SignInUI::FindRoundUI() {
    // Looked up only while the reference is empty, then kept for later calls.
    if (!roundUI) {
        // The turntable is a panel of the menu's own layout.
        const VOXA_GlobalManager* global = globalManager.Get();
        const VOXA_ResourcesManager* resources = global ? global->resMgr.Get() : nullptr;
        const engine::SceneObject* menu = resources ? resources->mainUIGO.Get() : nullptr;
        if (engine::Transform* round = menu ? menu->GetTransform().FindChild("RoundUI") : nullptr)
            roundUI = round->Owner().GetComponent<RoundUI>();
    }
    return roundUI.Get();
}

const std::vector<int>* SignInUI::Rewards() const {
    const VOXA_GlobalManager* global = globalManager.Get();
    const VOXA_DataManager* data = global ? global->dataMgr.Get() : nullptr;
    return data ? &data->Diamond_SignInRewards : nullptr;
}
