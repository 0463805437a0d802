/*
 * Drives the main menu from one showing to the next. OnEnable looks up the side screens, colours
 * the background, spawns the rain, refreshes the sign-in hint, ends lent skins that have run out
 * and starts the turntable button's pulse; OnDisable gives the rain back and stops the pulse. A
 * mode button writes the chosen mode into the game controller, then opens the video start page
 * when an ad is ready or else starts the run directly. A watched reward video comes back through a
 * callback, which schedules GetDiamond by name.
 */
#include "ui/MainUI.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <glm/gtc/quaternion.hpp>

#include "data/LocalDataMgr.h"
#include "data/SettingsKeys.h"
#include "data/VOXA_DataManager.h"
#include "data/VOXA_SkinData.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "level/LevelPools.h"
#include "platform/AdPlacement.h"
#include "platform/PavorGame.h"
#include "presentation/VOXA_GradientBgController.h"
#include "presentation/VOXA_MatColorManager.h"
#include "presentation/VOXA_SoundManager.h"
#include "ui/LevelUI.h"
#include "ui/SideScreenBackKey.h"
#include "ui/SignInUI.h"
#include "ui/VideoStartUI.h"

VOXA_DEFINE_COMPONENT(MainUI)

using AndroidInvoke::PavorGame;
using engine::Settings;
using GameMode = VOXA_GameController::GameMode;
using GameState = VOXA_GameController::GameState;
namespace Keys = SettingsKeys;

namespace {

// Local to "BgEffectCamera", under which the rain is spawned.
constexpr glm::vec3 kRainPosition{0.0f, 0.0f, 18.5f};
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSec = 1.5f;

// The direct child `name` of the user-interface root, or null (logged).
engine::SceneObject* ScreenNamed(std::string_view name) {
    VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
    engine::SceneObject* root = resources ? resources->UIGO.Get() : nullptr;
    engine::Transform* child = root ? root->GetTransform().FindChild(name) : nullptr;
    // A missing resources manager or root ends here too, so the one log line covers three causes.
    if (!child) {
        spdlog::error("MainUI: there is no screen \"{}\" under the user-interface root", name);
        return nullptr;
    }
    return &child->Owner();
}

// Null has two causes, logged differently: a missing screen is an error from ScreenNamed, a screen
// without the component only a debug line. T must offer kTypeName for that line.
template <class T>
T* ScreenComponent(std::string_view name) {
    engine::SceneObject* screen = ScreenNamed(name);
    T* component = screen ? screen->GetComponent<T>() : nullptr;
    if (screen && !component)
        spdlog::debug("MainUI: the screen \"{}\" has no {} yet", name, T::kTypeName);
    return component;
}

// Adds `action` to the button's listeners; the menu may be gone by the time of a click.
void Bind(const engine::Ref<engine::ui::Button>& button, const char* name, MainUI& menu,
          void (*action)(MainUI&)) {
    // An unset button costs only its own action; BindButtons goes on to the next one.
    if (!button) {
        spdlog::error("MainUI: the button {} is not set on the layout", name);
        return;
    }
    engine::Ref<MainUI> self(&menu);
    // The action is a plain function pointer, so the lambdas given to Bind cannot capture and get
    // the menu as their argument.
    button->onClick.AddListener([self, action] {
        if (self) action(*self);
    });
}

}  // namespace

// The layout's widgets are bound by these names, while the side screens are absent because
// FindScreens fills them. GetDiamond is listed since VedioClick invokes it by that text; rename
// both together.
void MainUI::Describe(engine::TypeBuilder<MainUI>& t) {
    t.Field("ReturnBtn", &MainUI::ReturnBtn)
        .Field("diamondNum", &MainUI::diamondNum)
        .Field("classicalBtn", &MainUI::classicalBtn)
        .Field("infinBtn", &MainUI::infinBtn)
        .Field("storyBtn", &MainUI::storyBtn)
        .Field("settingBtn", &MainUI::settingBtn)
        .Field("btnVideo", &MainUI::btnVideo)
        .Field("tipsBtn", &MainUI::tipsBtn)
        .Field("skinBtn", &MainUI::skinBtn)
        .Field("rankBtn", &MainUI::rankBtn)
        .Field("signInBtn", &MainUI::signInBtn)
        .Field("signInHint", &MainUI::signInHint)
        .Field("roundBtn", &MainUI::roundBtn)
        .Field("bgController", &MainUI::bgController)
        .Field("m_btnMore", &MainUI::m_btnMore)
        .Field("m_btnProtocol", &MainUI::m_btnProtocol)
        .Field("m_btnPrivacy", &MainUI::m_btnPrivacy)
        .Field("m_btnFeedBack", &MainUI::m_btnFeedBack)
        .Method("GetDiamond", &MainUI::GetDiamond)
        .Method("PlayTweenToBig", &MainUI::PlayTweenToBig)
        .Method("OpenRoundUI", &MainUI::OpenRoundUI);
}

// MonitorSignInStatus compares this text for equality with the stored SignDate, so whatever writes
// that setting must use the same form, such as "202635" for 5 March 2026.
std::string MainUI::TodayText() {
    const std::chrono::year_month_day today = engine::Clock::Today();
    return fmt::format("{}{}{}", static_cast<int>(today.year()),
                       static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day()));
}

void MainUI::OnEnable() {
    FindScreens();
    globalManager = VOXA_GlobalManager::Instance();
    // The palette stands on the menu's own background; a manager elsewhere does as well.
    if (bgController) colorMgr = bgController->Owner().GetComponent<VOXA_MatColorManager>();
    if (!colorMgr) colorMgr = VOXA_MatColorManager::Instance();
    if (bgController && colorMgr) {
        // Comes before the two colours are read, so the gradient gets them as this call leaves
        // them.
        colorMgr->SetBackgroundColor(true);
        bgController->SetColors(colorMgr->BgTopColor(), colorMgr->BgBottomColor());
    }
    if (VOXA_DataManager::Instance()) UpdateDiamondNum();
    InitializeUiEffect();
    // A screen may already be open when the menu is enabled; checking here hides the new rain at
    // once instead of at the next update.
    ShowRainOnlyOverBareMenu();
    MonitorSignInStatus();
    PlayMenuMusic();
    ExpireLentSkins();
    // Asked once per showing: OnUpdate does not look again, so an ad that becomes ready later
    // shows the button at the next enable.
    if (btnVideo) btnVideo->Owner().SetActive(PavorGame::IsAdReady());
    // The button is only ever switched on here; on other channels it keeps the state the layout
    // gave it.
    if (m_btnMore && PavorGame::GetPlatformName() == std::optional<std::string>(kMoreGamesChannel))
        m_btnMore->Owner().SetActive(true);
    // The turntable button breathes while the menu shows.
    StopPulse();
    PlayTweenToBig();
}

void MainUI::OnStart() {
    BindButtons();
    if (VOXA_GameController* controller = VOXA_GameController::Instance()) controller->OnNormal();
    // Relies on FindScreens having run in OnEnable. Without the component the automatic sign-in
    // check is skipped and the menu works on.
    if (signInUI) {
        signInUI->Owner().SetActive(true);
        signInUI->CheckAutoPopOut();
    }
}

void MainUI::OnUpdate() {
    // Polled every frame because side screens are opened and closed by their own code, which does
    // not tell the menu.
    ShowRainOnlyOverBareMenu();
    if (!engine::Input::BackPressed()) return;
    // The side screens open over the menu: the key closes the one on top before it leaves the
    // game.
    const VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
    // Without the root no side screen can be looked for, and the key goes straight on to
    // OnGameExit.
    if (resources && resources->UIGO && CloseTopmostSideScreen(*resources->UIGO)) return;
    if (VOXA_GameController* controller = VOXA_GameController::Instance()) controller->OnGameExit();
}

void MainUI::OnDisable() {
    StopAllSequences();
    ReturnUiEffect();
    StopPulse();
}

// The pulse is a chain in which each half starts the other on completion, so it is cut by killing
// the running tween. That may happen mid-swell, say at 1.06, hence the reset to 1; OnEnable also
// calls this first so that two chains never overlap.
void MainUI::StopPulse() {
    if (!roundBtn) return;
    engine::Tweens::Kill(roundBtn->GetTransform());
    roundBtn->GetTransform().SetLocalScale(glm::vec3(1.0f));
}

// Only empty references are looked up, so later showings cost no search, and a screen that was
// missing is tried again at the next enable.
void MainUI::FindScreens() {
    if (!rankUI) rankUI = ScreenNamed("RankUI");
    if (!skinUI) skinUI = ScreenNamed("SkinUI");
    if (!HelpUI) HelpUI = ScreenNamed("HelpUI");
    if (!settingUI) settingUI = ScreenNamed("SettingUI");
    if (!m_feedBackUI) m_feedBackUI = ScreenNamed("FeedbackUI");
    if (!signInUI) signInUI = ScreenComponent<SignInUI>("SignInUI");
    if (!levelUI) levelUI = ScreenComponent<LevelUI>("LevelUI");
    if (!videoStartUI) videoStartUI = ScreenComponent<VideoStartUI>("VideoStartUI");
}

void MainUI::BindButtons() {
    // AddListener adds to what is there; a second pass would make each click act twice.
    if (buttonsBound_) return;
    buttonsBound_ = true;
    Bind(m_btnMore, "m_btnMore", *this, [](MainUI&) { PavorGame::JumpLeisureSubject(); });
    Bind(m_btnProtocol, "m_btnProtocol", *this, [](MainUI&) { PavorGame::ShowUserAgreement(); });
    Bind(m_btnPrivacy, "m_btnPrivacy", *this, [](MainUI&) { PavorGame::ShowPrivacyPolicy(); });
    // The screen is read from the menu at the click, not while binding, so one that a later
    // FindScreens turns up is used without binding again.
    Bind(m_btnFeedBack, "m_btnFeedBack", *this,
         [](MainUI& m) { m.ShowScreen(m.m_feedBackUI, "FeedbackUI"); });
    Bind(roundBtn, "roundBtn", *this, [](MainUI& m) { m.OpenRoundUI(); });
    Bind(ReturnBtn, "ReturnBtn", *this, [](MainUI& m) { m.ReturnMainScene(); });
    Bind(classicalBtn, "classicalBtn", *this,
         [](MainUI& m) { m.OnBtnClick(MainBtnType::classicalBtn); });
    Bind(infinBtn, "infinBtn", *this, [](MainUI& m) { m.OnBtnClick(MainBtnType::infinBtn); });
    Bind(storyBtn, "storyBtn", *this, [](MainUI& m) { m.OnBtnClick(MainBtnType::storyBtn); });
    Bind(settingBtn, "settingBtn", *this,
         [](MainUI& m) { m.ShowScreen(m.settingUI, "SettingUI"); });
    Bind(tipsBtn, "tipsBtn", *this, [](MainUI& m) { m.ShowScreen(m.HelpUI, "HelpUI"); });
    Bind(skinBtn, "skinBtn", *this, [](MainUI& m) { m.ShowScreen(m.skinUI, "SkinUI"); });
    Bind(rankBtn, "rankBtn", *this, [](MainUI& m) { m.ShowScreen(m.rankUI, "RankUI"); });
    Bind(signInBtn, "signInBtn", *this, [](MainUI& m) { m.SignUIClick(); });
    Bind(btnVideo, "btnVideo", *this, [](MainUI& m) { m.VedioClick(); });
}

// The menu stays active underneath, and the next OnUpdate hides the rain behind the opened screen.
// The name serves only the log.
void MainUI::ShowScreen(const engine::Ref<engine::SceneObject>& screen, const char* name) {
    if (!screen) {
        spdlog::error("MainUI: there is no {} to open", name);
        return;
    }
    screen->SetActive(true);
}

void MainUI::UpdateDiamondNum() {
    if (diamondNum) diamondNum->SetText(std::to_string(Settings::GetInt(Keys::DiamondNum)));
}

void MainUI::ReturnMainScene() {
    if (engine::Engine* engine = GetEngine()) engine->Scenes().LoadScene("LogoScene");
}

// The turntable is a child of the menu itself, not of the user-interface root, so ScreenNamed
// would not find it.
void MainUI::OpenRoundUI() {
    engine::Transform* round = GetTransform().FindChild("RoundUI");
    if (!round) {
        spdlog::error("MainUI: the menu has no \"RoundUI\" panel");
        return;
    }
    round->Owner().SetActive(true);
}

// Grows the button from 1.0 to 1.1 in 1.5 seconds and hands over to PlayTweenToSmall, so a full
// breath takes 3 seconds. The callback holds a reference and does nothing once the menu is gone.
void MainUI::PlayTweenToBig() {
    if (!roundBtn) return;
    engine::Ref<MainUI> self(this);
    engine::Tweens::Scale(roundBtn->GetTransform(), kPulseScale, kPulseSec)
        .SetEase(engine::Ease::InOutCirc)
        .OnComplete([self] {
            if (self) self->PlayTweenToSmall();
        });
}

// The way back to 1.0, which starts PlayTweenToBig again. Either half ends the loop if the button
// no longer exists.
void MainUI::PlayTweenToSmall() {
    if (!roundBtn) return;
    engine::Ref<MainUI> self(this);
    engine::Tweens::Scale(roundBtn->GetTransform(), 1.0f, kPulseSec)
        .SetEase(engine::Ease::InOutCirc)
        .OnComplete([self] {
            if (self) self->PlayTweenToBig();
        });
}

// The mode is stored before anything opens or starts, so both the video start page and a direct
// run find it set.
void MainUI::OnBtnClick(MainBtnType type) {
    VOXA_GameController* controller = VOXA_GameController::Instance();
    if (!controller) return;
    switch (type) {
        case MainBtnType::storyBtn:
            // Story leaves IsClassical as it was; only the other two modes write it.
            controller->CurrentGameMode = GameMode::Story;
            break;
        case MainBtnType::infinBtn:
            if (globalManager) globalManager->IsClassical = false;
            controller->CurrentGameMode = GameMode::Infinite;
            break;
        case MainBtnType::classicalBtn:
            if (globalManager) globalManager->IsClassical = true;
            controller->CurrentGameMode = GameMode::Level;
            isFirstIn = false;
            break;
        // A value outside the three modes changes nothing and starts nothing.
        default:
            return;
    }
    if (PavorGame::IsAdReady()) {
        // The start page takes over from here: this call returns without starting a run and leaves
        // the menu active. If the page is missing, the run starts as though no ad were ready.
        if (videoStartUI) {
            videoStartUI->Owner().SetActive(true);
            return;
        }
        spdlog::error("MainUI: there is no video start page; the run starts without it");
    }
    // The state is read back right after this call, so the restart must have settled it by the
    // time it returns.
    controller->OnRestartGame();
    // A level that could not be built leaves the game on the menu, which must then stay.
    if (controller->CurGameState() != GameState::Normal) Owner().SetActive(false);
}

// Both parents are sought across the scene by name and kept. Only the rain's own camera is
// required; a missing "ParticleCamera" is passed over silently.
void MainUI::InitializeUiEffect() {
    if (!uiParticleParent) uiParticleParent = engine::SceneObject::Find("ParticleCamera");
    if (!bgEffectParent) bgEffectParent = engine::SceneObject::Find("BgEffectCamera");
    if (!bgEffectParent) {
        spdlog::warn("MainUI: there is no \"BgEffectCamera\"; the menu shows no rain");
        return;
    }
    if (bgEffect) return;  // still out from an earlier showing
    engine::SceneObject* rain =
        LevelPools::Spawn(kEffectPool, kRainEffect, bgEffectParent->GetTransform());
    // With bgEffect left empty, the visibility check and ReturnUiEffect simply do nothing.
    if (!rain) return;
    // A pooled object may still have the placement of its last use, so both parts are set on each
    // spawn. glm::quat takes w first, which makes this the identity rotation.
    rain->GetTransform().SetLocalPosition(kRainPosition);
    rain->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    bgEffect = rain;
}

void MainUI::ReturnUiEffect() {
    if (!bgEffect) return;
    LevelPools::Despawn(kEffectPool, *bgEffect);
    // Must be cleared with the return: InitializeUiEffect takes a set reference to mean the rain
    // is still out and would spawn none at the next showing.
    bgEffect = nullptr;
}

// The turntable is checked apart because it is the menu's child, which the walk over the root's
// direct children cannot see. That walk skips the menu itself, which would otherwise count as
// covering its own rain.
bool MainUI::OtherScreenShows() const {
    engine::Transform* round = GetTransform().FindChild("RoundUI");
    if (round && round->Owner().ActiveSelf()) return true;
    VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
    engine::SceneObject* root = resources ? resources->UIGO.Get() : nullptr;
    if (!root) return false;
    for (const engine::Transform* screen : root->GetTransform().Children())
        if (&screen->Owner() != &Owner() && screen->Owner().ActiveSelf()) return true;
    return false;
}

// The rain's camera draws after the user interface, so rain left on would fall across every
// panel read over the menu; it is hidden while one shows and falls on where it was afterwards.
void MainUI::ShowRainOnlyOverBareMenu() {
    if (!bgEffect) return;
    const bool bareMenu = !OtherScreenShows();
    // Runs every frame, so the object is touched only when its state has to change.
    if (bgEffect->ActiveSelf() != bareMenu) bgEffect->SetActive(bareMenu);
}

// The hint shows when no date is stored or another day's is: with "20261224" stored, it is on
// again on 25 December 2026.
void MainUI::MonitorSignInStatus() {
    if (!signInHint) return;
    const bool signedToday =
        Settings::HasKey(Keys::SignDate) && Settings::GetString(Keys::SignDate) == TodayText();
    signInHint->SetActive(!signedToday);
}

void MainUI::PlayMenuMusic() {
    VOXA_SoundManager* sound = VOXA_SoundManager::Instance();
    if (!sound) return;
    sound->PlaySfx(VOXA_SoundManager::AudioSourceType::BgMusic,
                   VOXA_SoundManager::Clips::BgMusicMenu, true, true);
}

void MainUI::ExpireLentSkins() {
    LocalDataMgr* loans = LocalDataMgr::Instance();
    VOXA_DataManager* data = VOXA_DataManager::Instance();
    // Both are needed before any loan is ended; without the data manager a skin in use could not
    // be swapped for the first one.
    if (!loans || !data) return;
    for (int i = 0; i < VOXA_SkinData::kSkinCount; ++i) {
        const std::string& skin = VOXA_SkinData::skinName[static_cast<std::size_t>(i)];
        // True is taken to mean that this skin's loan is over; the others are left alone.
        if (!loans->CheckVideoSkin(skin)) continue;
        loans->SetVideoSkinDeadline(skin, "");
        Settings::SetInt(Keys::SkinUnlockShow(skin), 0);
        // Only the skin in use forces a change: with index 3 selected, the end of skin 3's loan
        // selects index 0, while the end of skin 5's leaves 3 selected.
        if (i == data->CurrentSkinIndex()) {
            spdlog::info("The lent skin {} in use has run out; the ball is {} again", skin,
                         VOXA_SkinData::skinName[0]);
            data->SetCurrentSkinIndex(0);
        }
    }
}

void MainUI::SignUIClick() {
    if (!signInUI) {
        // A sign-in screen without its component still opens; there is no flag to clear.
        if (engine::SceneObject* screen = ScreenNamed("SignInUI")) screen->SetActive(true);
        return;
    }
    signInUI->Owner().SetActive(true);
    // Cleared after the screen is switched on, so a value set while it enables does not outlast
    // this line.
    signInUI->isOpenRoundUI = false;
}

// Loads the stored count into m_diamondNum, the figure GetDiamond adds to, before the ad opens.
// The answer arrives in a callback, by which time the menu may be gone; any text other than
// "success" only brings the toast.
void MainUI::VedioClick() {
    m_diamondNum = Settings::GetInt(Keys::DiamondNum);
    engine::Ref<MainUI> self(this);
    PavorGame::OpenAd([self](const std::string& answer) {
        if (!self) return;
        if (answer == "success")
            self->Invoke("GetDiamond", kRewardDelaySec);
        else
            PavorGame::ShowToast(kNoVideoToast);
    });
}

// Expects m_diamondNum to have been loaded by VedioClick: 25 diamonds held become 35, both on the
// menu and in the settings.
void MainUI::GetDiamond() {
    AndroidInvoke::AdPlacement::AfterRewardGranted();
    m_diamondNum += kVideoDiamonds;
    if (diamondNum) diamondNum->SetText(std::to_string(m_diamondNum));
    Settings::SetInt(Keys::DiamondNum, m_diamondNum);
    // The toast's text names the amount 10 itself, so a change to kVideoDiamonds needs a change
    // there too.
    PavorGame::ShowToast(kVideoRewardToast);
}
