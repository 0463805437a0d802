/*
 * Runs the in-game screen: score or countdown, progress slider, background, diamond box, skin
 * banners and the revive offer. OnStart fetches the managers and lays the screen out for the
 * current mode; later showings do that from OnEnable, and OnUpdate then copies the live score and
 * progress into the widgets. Settings holds the diamond count and the banner flags between methods
 * and runs. Pausing and banners both go through SetPlayState, which moves the time scale and the
 * game state together. OnDisable clears the timers, sequences and box flight that a showing
 * started.
 */
#include "ui/LevelUI.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "data/CSVReader.h"
#include "data/SettingsKeys.h"
#include "data/UserInfo.h"
#include "data/VOXA_DataManager.h"
#include "data/VOXA_SkinData.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetField.h"
#include "engine/resources/Template.h"
#include "engine/settings/Settings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PictureUploads.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/TimerScheduler.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "platform/AdPlacement.h"
#include "platform/PavorGame.h"
#include "player/VOXA_PlayerBall.h"
#include "presentation/VOXA_CutSceneController.h"
#include "presentation/VOXA_SoundManager.h"
#include "ui/VOXA_RevivePanel.h"

VOXA_DEFINE_COMPONENT(LevelUI)

using AndroidInvoke::AdPlacement;
using AndroidInvoke::PavorGame;
using engine::Settings;
using GameMode = VOXA_GameController::GameMode;
using GameState = VOXA_GameController::GameState;
using Source = VOXA_SoundManager::AudioSourceType;
using Clip = VOXA_SoundManager::Clips;
namespace Keys = SettingsKeys;

namespace {

constexpr glm::vec4 kWarningRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr const char* kNoVideoToast = "暂无视频广告，请稍后再试";
// The ad's answer is compared with this exact string; every other answer counts as no video and
// brings the toast.
constexpr const char* kVideoGranted = "success";
constexpr const char* kStoryTitle = "一往情深";
constexpr const char* kInfiniteTitle = "VOXA";
constexpr double kSkinMonitorSec = 0.1;

// The banners' keys of every skin but the first (the default skin has no banner), made once: the
// endless mode checks them ten times a second.
struct SkinKeys {
    std::string name;
    // Settings key that is set to 1 once the unlock condition has been met.
    std::string show;
    // Settings key that is 1 once the banner has been started, and is held at 0 while the show key
    // is not 1.
    std::string hasShown;
    // Kind and threshold joined by a comma, such as "Level,10"; text without a comma means there
    // is nothing to check.
    std::string condition;
};

// Built on the first call and kept from then on, so the skin names and conditions must be filled
// in before it; later changes to them are not picked up. Both tables need kSkinCount entries,
// since indexes 1 to kSkinCount - 1 are read from each.
const std::vector<SkinKeys>& BannerSkins() {
    static const std::vector<SkinKeys> skins = [] {
        std::vector<SkinKeys> out;
        for (int i = 1; i < VOXA_SkinData::kSkinCount; ++i) {
            const std::string& name = VOXA_SkinData::skinName[static_cast<std::size_t>(i)];
            out.push_back({name, Keys::SkinUnlockShow(name), Keys::SkinUnlockHasShown(name),
                           VOXA_SkinData::conditions[static_cast<std::size_t>(i)]});
        }
        return out;
    }();
    return skins;
}

// Writes only a value that differs: the checks run often and the store keeps every write.
void StoreInt(std::string_view key, int value) {
    // The HasKey test matters for a missing key whose default reading equals the value: without it
    // the key would not be written, and a later HasKey would still say it is absent.
    if (!Settings::HasKey(key) || Settings::GetInt(key) != value) Settings::SetInt(key, value);
}

// Touches the object only when its state differs, so callers can ask on every check without
// repeating SetActive. A null object is ignored.
void SetShown(engine::SceneObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

// Switches the widget's whole scene object, not just the component. An unset Ref is ignored.
template <class C>
void SetShown(const engine::Ref<C>& widget, bool shown) {
    if (C* c = widget.Get()) SetShown(&c->Owner(), shown);
}

// Sets a text to a whole number, only when it shows another: a steady frame builds no string.
void ShowNumber(engine::ui::Text* text, int value) {
    if (!text) return;
    // Sixteen bytes hold the longest 32-bit value, -2147483648, with its terminator: 12 in all.
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, "%d", value);
    if (length <= 0) return;
    const std::string_view shown(buffer, static_cast<std::size_t>(length));
    if (text->GetText() != shown) text->SetText(std::string(shown));
}

void SetTimeScale(double scale) {
    if (engine::Engine* engine = engine::Engine::CurrentOrNull())
        engine->GetTime().timeScale = scale;
}

}  // namespace

void LevelUI::Describe(engine::TypeBuilder<LevelUI>& type) {
    // GetBoxDia, Revive and OnReviveCancel are also started through Invoke by these exact strings,
    // so a rename has to change both places.
    type.Field("bgImg", &LevelUI::bgImg)
        .Field("pauseBtn", &LevelUI::pauseBtn)
        .Field("levelTitleBg", &LevelUI::levelTitleBg)
        .Field("progressBarBg", &LevelUI::progressBarBg)
        .Field("sliderHandleImage", &LevelUI::sliderHandleImage)
        .Field("levelTxt", &LevelUI::levelTxt)
        .Field("diamondNum", &LevelUI::diamondNum)
        .Field("sumScore", &LevelUI::sumScore)
        .Field("remainTime", &LevelUI::remainTime)
        .Field("missionText", &LevelUI::missionText)
        .Field("indicator", &LevelUI::indicator)
        .Field("revivePanel", &LevelUI::revivePanel)
        .Field("prizeOfferText", &LevelUI::prizeOfferText)
        .Field("handleSlideArea", &LevelUI::handleSlideArea)
        .Field("girlIndicator", &LevelUI::girlIndicator)
        .Field("skinUnlockBg", &LevelUI::skinUnlockBg)
        .Field("skinUnlock", &LevelUI::skinUnlock)
        .Field("countDownWarningTime", &LevelUI::countDownWarningTime)
        .Field("missionTextDuration", &LevelUI::missionTextDuration)
        .Field("cutSceneCtrl", &LevelUI::cutSceneCtrl)
        .Field("diamondBoxBtn", &LevelUI::diamondBoxBtn)
        .Field("num", &LevelUI::num)
        .Field("GetPrizeUI", &LevelUI::GetPrizeUI)
        .Field("levelTitle_Universal", &LevelUI::levelTitle_Universal)
        .Field("progressBar_Universal", &LevelUI::progressBar_Universal)
        .Field("sliderHandle_Universal", &LevelUI::sliderHandle_Universal)
        .Field("levelTitle_Story", &LevelUI::levelTitle_Story)
        .Field("progressBar_Story", &LevelUI::progressBar_Story)
        .Field("sliderHandle_Story", &LevelUI::sliderHandle_Story)
        .Field("timerTextColor", &LevelUI::timerTextColor)
        .Field("bgName", &LevelUI::bgName)
        .Field("m_btnCloseByGetPrizeUI", &LevelUI::m_btnCloseByGetPrizeUI)
        .Field("m_txtDiaNumByGetPrizeUI", &LevelUI::m_txtDiaNumByGetPrizeUI)
        .Method("OnPauseBtnClicked", &LevelUI::OnPauseBtnClicked)
        .Method("GetDiamondByVideo", &LevelUI::GetDiamondByVideo)
        .Method("CloseGetPrizeUI", &LevelUI::CloseGetPrizeUI)
        .Method("OnReviveConfirm", &LevelUI::OnReviveConfirm)
        .Method("VideoResButtonClick", &LevelUI::VideoResButtonClick)
        .Method("OnReviveCancel", &LevelUI::OnReviveCancel)
        .Method("GetBoxDia", &LevelUI::GetBoxDia)
        .Method("Revive", &LevelUI::Revive);
}

// Looked up at every use rather than cached, so a replaced ball is picked up. It is null until
// InitEvent has set the manager, and callers test for that.
VOXA_PlayerBall* LevelUI::Ball() const {
    return globalManager ? globalManager->playerScript.Get() : nullptr;
}

void LevelUI::OnEnable() {
    // The first time the first frame sets the screen up; every later showing does it here.
    if (globalManager) InitLevelInfo();
    // Readiness is asked once per showing: if no ad is ready now, the repeating box check is not
    // started until the screen is enabled again.
    if (PavorGame::IsAdReady())
        if (TimerScheduler* timers = TimerScheduler::Instance())
            timer1 = timers->Every(
                kBoxCheckSec, [this] { CheckBoxOnClick(); }, this);
    // No reset of the position here: OnDisable leaves the box at its parked place, and it flies on
    // from wherever it stands.
    ShowDiamonBox(false);
    diaNum = Settings::GetInt(Keys::DiamondNum);
}

// InitEvent must come first, as InitLevelInfo returns at once without a game controller. The
// textures are loaded before the layout because in Level mode the layout may start a skin banner,
// which looks its picture up in that map.
void LevelUI::OnStart() {
    InitEvent();
    LoadTextures();
    InitLevelInfo();
}

void LevelUI::InitEvent() {
    globalManager = VOXA_GlobalManager::Instance();
    gameController = VOXA_GameController::Instance();
    resourcesManager = VOXA_ResourcesManager::Instance();
    if (engine::ui::Button* button = pauseBtn.Get()) {
        // Earlier listeners are dropped so that one click pauses once; the two buttons below keep
        // whatever listeners they have.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { OnPauseBtnClicked(); });
    }
    if (engine::ui::Button* button = diamondBoxBtn.Get())
        button->onClick.AddListener([this] { GetDiamondByVideo(); });
    if (engine::ui::Button* button = m_btnCloseByGetPrizeUI.Get())
        button->onClick.AddListener([this] { CloseGetPrizeUI(); });
}

void LevelUI::LoadTextures() {
    // The flag makes loading the pictures and asking for their uploads a one-time job for this
    // component.
    if (isTextureLoaded) return;
    for (const SkinKeys& skin : BannerSkins())
        skinUnlockTextures[skin.name] =
            VOXA_ResourcesManager::CreateSpriteObj("choose_skin_" + skin.name);
    isTextureLoaded = true;
    AskLateUploads();
}

// The banner pictures come from skinUnlockTextures, so LoadTextures has to fill the map first; an
// entry without a sprite is skipped.
void LevelUI::AskLateUploads() {
    // Pictures first shown minutes into a run would otherwise be uploaded then, raising the
    // memory in the middle of play: the skin banner's and the screens a run ends or pauses in.
    // The background of a run is not among them: a replay on another one gives the last one's
    // picture back.
    engine::ui::UiSystem* ui = engine::ui::UiSystem::Current();
    if (!ui) return;
    if (const engine::ui::RawImage* banner = skinUnlockBg.Get())
        ui->UploadsAhead().Ask(banner->texture);
    // A skin's banner shows once ever: the pictures of those shown before are not needed.
    for (const SkinKeys& skin : BannerSkins())
        if (Settings::GetInt(skin.hasShown) != 1)
            if (const SpritePtr& sprite = skinUnlockTextures[skin.name])
                ui->UploadsAhead().Ask(sprite->GetTexture());
    if (const VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance())
        for (const engine::SceneObject* screen :
             {resources->failUIGO.Get(), resources->winUIGO.Get(), resources->pauseUIGO.Get()})
            if (screen) engine::ui::AskPictureUploadsUnder(*ui, *screen);
}

// Sets up everything that depends on the mode, and can run again for each showing: the slider goes
// back to zero and the background effect is replaced. Without a controller or a data manager
// nothing is changed.
void LevelUI::InitLevelInfo() {
    VOXA_DataManager* data = VOXA_DataManager::Instance();
    if (!gameController || !data) return;
    const GameMode mode = gameController->CurrentGameMode;
    const bool story = mode == GameMode::Story;
    const int floors = data->CurrentFloorAmount;
    SetShown(sumScore, !story);
    SetShown(remainTime, story);
    SetShown(girlIndicator, story);
    SetShown(indicator, mode != GameMode::Infinite);
    if (engine::ui::Slider* slider = indicator.Get(); slider && mode != GameMode::Infinite) {
        slider->SetMinValue(0.0f);
        // The top is the last floor's index: 30 floors give a range of 0 to 29. The max keeps a
        // level without floors at 0 instead of -1.
        slider->SetMaxValue(static_cast<float>(std::max(0, floors - 1)));
        slider->SetValue(0.0f, false);
    }
    if (story) SetGirlIndicator();
    switch (mode) {
        case GameMode::Level:
            SetLevelTxt(std::to_string(data->CurrentLevelID()));
            break;
        case GameMode::Infinite:
            SetLevelTxt(kInfiniteTitle);
            break;
        case GameMode::Story:
            SetLevelTxt(kStoryTitle);
            break;
    }
    ApplyModeLook(story);
    // Level mode checks once per showing, status before display, so that a skin just earned gets
    // its banner at once. In the endless mode the score can be reached in the middle of a run, so
    // a sequence keeps checking. Story mode does neither.
    if (mode == GameMode::Level) {
        CheckSkinUnlockStatus();
        CheckSkinUnlockDisplay();
    } else if (mode == GameMode::Infinite) {
        StartSequence(MonitorSkinUnlock());
    }
    if (VOXA_SoundManager* sound = VOXA_SoundManager::Instance())
        sound->PlaySfx(Source::BgMusic,
                       story ? Clip::BgMusicStoryBeforeCombine : Clip::BgMusicNormal, true, true);
    UpdateDiamondNum();
    SetBgTexture(data->CurrentBgFiles);
    StartBgEffect();
}

// A sprite that is not set leaves the widget's current picture. Only the title plate is resized to
// its sprite; the bar and the handle keep their size.
void LevelUI::ApplyModeLook(bool story) {
    const SpritePtr& title = story ? levelTitle_Story : levelTitle_Universal;
    const SpritePtr& bar = story ? progressBar_Story : progressBar_Universal;
    const SpritePtr& handle = story ? sliderHandle_Story : sliderHandle_Universal;
    if (engine::ui::Image* plate = levelTitleBg.Get(); plate && title) {
        plate->sprite = title;
        plate->SetNativeSize();
    }
    if (engine::ui::Image* image = progressBarBg.Get(); image && bar) image->sprite = bar;
    if (engine::ui::Image* image = sliderHandleImage.Get(); image && handle) image->sprite = handle;
}

void LevelUI::StartBgEffect() {
    // The old effect goes first, so repeated showings do not pile effects up. If no new one can be
    // made below, the screen is left without an effect.
    if (bgParObj) engine::Destroy(bgParObj.Get());
    bgParObj.Reset();
    VOXA_DataManager* data = VOXA_DataManager::Instance();
    engine::Transform& screen = GetTransform();
    // The effect hangs under the screen's second child, found by index, so reordering the children
    // in the layout would put it elsewhere. With fewer than two children no effect is made.
    engine::Transform* holder = screen.ChildCount() > 1 ? screen.GetChild(1) : nullptr;
    if (!data || !holder) return;
    const std::string& name = data->CurrentBgFiles.empty() ? bgName : data->CurrentBgFiles;
    const auto effect = VOXA_ResourcesManager::CreateBgParticle(name);
    if (!effect) {
        spdlog::warn("There is no background effect \"VOXA/Particales/{}\"", name);
        return;
    }
    engine::SceneObject& clone = effect->Instantiate(holder);
    bgParObj = &clone;
    // The depth is chosen by background name: the first gets -75, the second -950 and every other
    // name -900. A new background that needs its own depth has to be added here.
    const float z = name == "gamepage_background1"   ? -75.0f
                    : name == "gamepage_background2" ? -950.0f
                                                     : -900.0f;
    clone.GetTransform().SetLocalPosition({0.0f, 0.0f, z});
    clone.GetTransform().SetLocalScale(glm::vec3(1.0f));
}

// Only Level mode wraps the text: "12" becomes "第12关". The titles of the other modes are shown as
// given.
void LevelUI::SetLevelTxt(const std::string& levelNum) {
    engine::ui::Text* text = levelTxt.Get();
    if (!text) return;
    const bool level = gameController && gameController->CurrentGameMode == GameMode::Level;
    text->SetText(level ? "第" + levelNum + "关" : levelNum);
}

// An empty name falls back to bgName. When the picture cannot be made, the method leaves before
// touching the image, so the previous texture and its crop stay together.
void LevelUI::SetBgTexture(const std::string& bgStr) {
    const std::string& name = bgStr.empty() || bgStr == bgName ? bgName : bgStr;
    const auto texture = VOXA_ResourcesManager::CreateTextureObj(name);
    engine::ui::RawImage* image = bgImg.Get();
    if (!texture) {
        spdlog::warn("There is no background picture \"VOXA/Icons/{}\"; the last one stays", name);
        return;
    }
    if (image) image->texture = texture;
    CoverScreenWithBg();
}

// Crops through uvRect so that the picture fills the box without distortion. Being called from
// OnUpdate, it follows a box that changes size; while either size is zero it leaves the crop
// alone, which also avoids dividing by zero.
void LevelUI::CoverScreenWithBg() {
    engine::ui::RawImage* image = bgImg.Get();
    if (!image || !image->texture || !image->Rect()) return;
    const glm::vec2 box = image->Rect()->Size();
    const glm::vec2 picture{static_cast<float>(image->texture->Width()),
                            static_cast<float>(image->texture->Height())};
    if (box.x <= 0.0f || box.y <= 0.0f || picture.x <= 0.0f || picture.y <= 0.0f) return;
    const float boxAspect = box.x / box.y;
    const float pictureAspect = picture.x / picture.y;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (boxAspect > pictureAspect) {  // wider screen: cut the top and bottom
        // A 1500 by 2000 box (0.75) with a 1080 by 1920 picture (0.5625) shows 0.5625 / 0.75 =
        // 0.75 of the height, starting at 0.125, so equal strips are lost above and below.
        uv.w = pictureAspect / boxAspect;
        uv.y = (1.0f - uv.w) * 0.5f;
    } else {  // narrower screen: cut the sides
        // A 1080 by 2400 box (0.45) with the same picture shows 0.45 / 0.5625 = 0.8 of the width,
        // starting at 0.1.
        uv.z = boxAspect / pictureAspect;
        uv.x = (1.0f - uv.z) * 0.5f;
    }
    image->uvRect = uv;
}

void LevelUI::SetGirlIndicator() {
    engine::ui::RectTransform* marker = girlIndicator.Get();
    VOXA_DataManager* data = VOXA_DataManager::Instance();
    if (!marker || !data) return;
    SetShown(&marker->Owner(), true);
    const int floors = data->CurrentFloorAmount;
    // The position is divided by floors - 1, so a single floor would divide by zero. The marker is
    // shown by then but stays where it was.
    if (floors < 2) {
        spdlog::warn("A story level of {} floors has no span for the girl's marker", floors);
        return;
    }
    // The marker moves down in proportion to the floor: with an area 500 high, 11 floors and the
    // girl on floor 5, y is -500 * 5 / 10 = -250. An unset area gives 0, and x is kept.
    const float height = handleSlideArea ? handleSlideArea->Size().y : 0.0f;
    const float y =
        -height * static_cast<float>(data->CurrentFloorOfGirl) / static_cast<float>(floors - 1);
    marker->SetAnchoredPosition({marker->AnchoredPosition().x, y});
}

void LevelUI::OnUpdate() {
    // The time is static on the panel, which lets this screen watch it. Refilling it after the
    // cancel makes an expired offer end the run once instead of again on every following frame.
    if (VOXA_RevivePanel::time <= 0.0f) {
        OnReviveCancel();
        VOXA_RevivePanel::time = VOXA_RevivePanel::kOfferSeconds;
    }
    VOXA_DataManager* data = VOXA_DataManager::Instance();
    if (gameController && globalManager && data) {
        // Level and the endless mode keep their scores in different fields, playerScore and
        // playerIniScore. The slider follows the block count in Level and Story, while the endless
        // mode has no end to measure against.
        switch (gameController->CurrentGameMode) {
            case GameMode::Level:
                ShowNumber(sumScore.Get(), globalManager->playerScore);
                if (indicator) indicator->SetValue(static_cast<float>(data->CurrentBlockCount));
                break;
            case GameMode::Infinite:
                ShowNumber(sumScore.Get(), globalManager->playerIniScore);
                break;
            case GameMode::Story:
                if (indicator) indicator->SetValue(static_cast<float>(data->CurrentBlockCount));
                break;
        }
    }
    CoverScreenWithBg();
    // The back key pauses a game in play only: over a result, a revive offer or the pause
    // screen itself there is nothing to pause.
    if (engine::Input::BackPressed() && gameController &&
        gameController->CurGameState() == GameState::Playing)
        OnPauseBtnClicked();
}

void LevelUI::OnDisable() {
    spdlog::info("关闭时执行");
    // Both timers call into this object, so they are cleared and their handles emptied when it is
    // disabled; OnEnable starts the box check afresh.
    if (TimerScheduler* timers = TimerScheduler::Instance()) {
        if (timer1) timers->Clear(timer1);
        if (timer2) timers->Clear(timer2);
    }
    timer1 = {};
    timer2 = {};
    ParkDiamondBox();
    StopAllSequences();
    // StopAllSequences may have cut DisplayMissionText off before its last lines, so the text and
    // its flag are put back here.
    if (isMissionTextShowing) {
        SetShown(missionText, false);
        isMissionTextShowing = false;
    }
}

void LevelUI::UpdateDiamondNum() {
    // The stored count wins: the field is overwritten from Settings, so a changed count must be
    // stored before this is called.
    diaNum = Settings::GetInt(Keys::DiamondNum);
    ShowNumber(diamondNum.Get(), diaNum);
}

void LevelUI::UpdateRemainTime(float seconds) {
    engine::ui::Text* text = remainTime.Get();
    // The extra second matches the rounding down below: with a warning time of 3, a remainder of
    // 3.9 seconds shows as 0 : 03 and is already red.
    if (seconds <= countDownWarningTime + 1.0f) {
        if (text) text->color = kWarningRed;
        // Plays the sound once per warning. Time climbing back above the limit clears the flag, so
        // a later warning sounds again.
        if (!isCountDownSfxPlayed) {
            if (VOXA_SoundManager* sound = VOXA_SoundManager::Instance())
                sound->PlaySfx(Source::SFX_Effects_2, Clip::CountDown3s, false);
            isCountDownSfxPlayed = true;
        }
    } else {
        if (text) text->color = timerTextColor;
        isCountDownSfxPlayed = false;
    }
    if (!text) return;
    // A count-down past its end shows 0 : 00 rather than negative parts.
    const float left = std::max(seconds, 0.0f);
    // For 75.5 seconds the remainder is 15.5, so s is 15, and 75.5 / 60 is about 1.26, so m is 1:
    // the text reads "1 : 15".
    const int s = static_cast<int>(std::floor(std::fmod(left, 60.0f)));
    const int m = static_cast<int>(std::floor(left / 60.0f));
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%d : %02d", m, s);
    if (length <= 0) return;
    const std::string_view shown(buffer, static_cast<std::size_t>(length));
    if (text->GetText() != shown) text->SetText(std::string(shown));
}

void LevelUI::EnableRevivePanel(const std::string& revivePrize) {
    if (engine::ui::Text* text = prizeOfferText.Get())
        text->SetText("是否花费" + revivePrize + "个      复活？");
    SetShown(revivePanel.Get(), true);
}

void LevelUI::SetMissionTextStatus() {
    // The stored flag is written as soon as the display starts, not when it ends, so later runs do
    // not show the text again. A call made while the text is up, or after it has been shown, hides
    // it instead.
    if (Settings::GetInt(Keys::StoryMissionDisplayed) == 0 && !isMissionTextShowing) {
        StartSequence(DisplayMissionText());
        Settings::SetInt(Keys::StoryMissionDisplayed, 1);
    } else {
        SetShown(missionText, false);
        isMissionTextShowing = false;
    }
}

engine::Sequence LevelUI::DisplayMissionText() {
    SetShown(missionText, true);
    isMissionTextShowing = true;
    co_await engine::WaitSeconds(missionTextDuration);
    SetShown(missionText, false);
    isMissionTextShowing = false;
}

// Does not look at the show key; the hasShown key alone decides. Setting it here also keeps
// CheckSkinUnlockDisplay from repeating the banner while the show key is 1.
void LevelUI::DisplaySkinUnlock(const std::string& skinName) {
    const std::string key = Keys::SkinUnlockHasShown(skinName);
    if (Settings::GetInt(key) == 1) {
        spdlog::info("Skin {} has been displayed before. Won't display it again!", skinName);
        return;
    }
    StartSkinBanner(skinName);
    Settings::SetInt(key, 1);
}

void LevelUI::EnablePauseBtn(bool isEnable) {
    SetShown(pauseBtn, isEnable);
}

// Time scale and game state change together: one without the other would leave a frozen game
// marked Playing, or a moving one marked Pause.
void LevelUI::SetPlayState(bool playing) {
    SetTimeScale(playing ? 1.0 : 0.0);
    if (gameController)
        gameController->SetCurGameState(playing ? GameState::Playing : GameState::Pause);
}

void LevelUI::OnPauseBtnClicked() {
    // SkinUnlockDisplay reads this screen's active state to tell a player's pause from its own.
    // Without a pause screen the game still stops.
    if (resourcesManager && resourcesManager->pauseUIGO)
        resourcesManager->pauseUIGO->SetActive(true);
    SetPlayState(false);
}

// ---- The diamond box -------------------------------------------------------------------------

void LevelUI::ShowDiamonBox(bool isResetPosition) {
    engine::ui::Button* box = diamondBoxBtn.Get();
    if (!PavorGame::IsAdReady() || !box) return;
    // Zero marks the box as unopened, which lets CheckBoxOnClick send it on another flight.
    Settings::SetInt(Keys::IsOpendLuckyBox, 0);
    engine::Transform& place = box->GetTransform();
    if (isResetPosition) place.SetLocalPosition({kBoxStartX, kBoxHeight, 0.0f});
    SetShown(&box->Owner(), true);
    // An earlier flight is ended before the new one starts, so that two tweens do not pull at the
    // box together.
    engine::Tweens::Kill(place);
    engine::Tweens::Move(place, {kBoxEndX, kBoxHeight, 0.0f}, kBoxFlightSec);
}

void LevelUI::ParkDiamondBox() {
    engine::ui::Button* box = diamondBoxBtn.Get();
    if (!box) return;
    SetShown(&box->Owner(), false);
    // The flight is ended before the position is set, since a running tween would move the box
    // away again.
    engine::Tweens::Kill(box->GetTransform());
    box->GetTransform().SetLocalPosition({kBoxParkedX, kBoxHeight, 0.0f});
}

// Runs every kBoxCheckSec while the screen is enabled. An opened box is left alone, as GetBoxDia
// sets its own timer to bring it back; an unopened one starts its flight over.
void LevelUI::CheckBoxOnClick() {
    if (Settings::GetInt(Keys::IsOpendLuckyBox) != 0) {
        spdlog::info("一分钟后执行");
        return;
    }
    spdlog::info("重置宝箱");
    ShowDiamonBox(true);
}

void LevelUI::GetDiamondByVideo() {
    // Read again so that GetBoxDia adds the prize to the stored count rather than to an older one.
    diaNum = Settings::GetInt(Keys::DiamondNum);
    engine::Ref<LevelUI> self(this);
    PavorGame::OpenAd([self](const std::string& answer) {
        if (!self) return;  // the scene went while the video played
        if (answer == kVideoGranted)
            self->Invoke("GetBoxDia", kVideoAnswerDelaySec);
        else
            PavorGame::ShowToast(kNoVideoToast);
    });
}

void LevelUI::GetBoxDia() {
    AdPlacement::AfterRewardGranted();
    if (gameController) gameController->OnPlayGame();
    Settings::SetInt(Keys::IsOpendLuckyBox, 1);
    SetShown(diamondBoxBtn, false);
    if (num.empty()) {
        spdlog::error("The diamond box has no prizes to give");
        return;
    }
    const int prize = num[static_cast<std::size_t>(
        engine::Random::Global().Range(0, static_cast<int>(num.size())))];
    diaNum += prize;
    // Stored before UpdateDiamondNum, which reads Settings again: 120 diamonds and a prize of 30
    // give 150. In the other order diaNum would fall back to 120 and the prize would be lost.
    Settings::SetInt(Keys::DiamondNum, diaNum);
    UpdateDiamondNum();
    ShowPrizeUI(prize);
    if (TimerScheduler* timers = TimerScheduler::Instance())
        timer2 = timers->Once(
            kBoxReturnSec, [this] { ShowDiamonBox(true); }, this);
}

void LevelUI::ShowPrizeUI(int prize) {
    if (engine::ui::Text* text = m_txtDiaNumByGetPrizeUI.Get())
        text->SetText(std::to_string(prize) + "钻石");
    SetShown(GetPrizeUI.Get(), true);
}

void LevelUI::CloseGetPrizeUI() {
    if (GetPrizeUI && GetPrizeUI->ActiveSelf()) GetPrizeUI->SetActive(false);
}

// ---- Skin-unlock banners ---------------------------------------------------------------------

void LevelUI::CheckSkinUnlockStatus() {
    if (!gameController) return;
    const GameMode mode = gameController->CurrentGameMode;
    // Turns a condition that is met into a stored show flag of 1 and does not clear flags. A kind
    // that belongs to another mode is passed over, so level skins are judged in Level mode and
    // score skins in the endless one.
    for (const SkinKeys& skin : BannerSkins()) {
        // "Level,10" splits at index 5 into the kind "Level" and the number 10; a highest level of
        // 12 then earns the skin, as 12 >= 10.
        const std::size_t comma = skin.condition.find(',');
        if (comma == std::string::npos) continue;  // owned from the start: nothing to earn
        const std::string_view kind = std::string_view(skin.condition).substr(0, comma);
        const auto wanted = CSVReader::ParseInt(std::string_view(skin.condition).substr(comma + 1));
        if (!wanted) {
            spdlog::error("The unlock condition \"{}\" of skin {} has no number", skin.condition,
                          skin.name);
            continue;
        }
        std::optional<int> reached;
        if (kind == "Level") {
            if (mode != GameMode::Level) continue;
            if (!Settings::HasKey(Keys::HighestLevel)) {
                spdlog::warn("HighestLevel is missing from the settings; skin {} is not checked",
                             skin.name);
                continue;
            }
            reached = Settings::GetInt(Keys::HighestLevel);
        } else if (kind == "IniScore") {
            if (mode != GameMode::Infinite) continue;
            // Loaded afresh, so a best score saved since the last check counts. An empty or
            // unreadable score skips the skin.
            const UserInfo user = UserInfo::Load();
            if (user.score_all.empty()) {
                spdlog::warn("UserInfo does not contain infinite mode's highestScore!");
                continue;
            }
            reached = CSVReader::ParseInt(user.score_all);
            if (!reached) continue;
        } else {
            continue;
        }
        if (*reached >= *wanted) StoreInt(skin.show, 1);
    }
}

void LevelUI::CheckSkinUnlockDisplay() {
    for (const SkinKeys& skin : BannerSkins()) {
        if (Settings::GetInt(skin.show) != 1) {
            // While the skin is not earned its shown flag is held at 0, so the banner is due as
            // soon as the show flag turns 1.
            StoreInt(skin.hasShown, 0);
        } else if (Settings::GetInt(skin.hasShown) == 0) {
            StartSkinBanner(skin.name);
            // Set right after the banner starts, not when it ends, or a later pass of the monitor
            // could start the same banner again.
            Settings::SetInt(skin.hasShown, 1);
        }
    }
}

// The loop has no end of its own and runs until StopAllSequences is called.
engine::Sequence LevelUI::MonitorSkinUnlock() {
    while (true) {
        CheckSkinUnlockStatus();
        CheckSkinUnlockDisplay();
        co_await engine::WaitSeconds(kSkinMonitorSec);
    }
}

void LevelUI::StartSkinBanner(const std::string& skinName) {
    StartSequence(SkinUnlockDisplay(skinName));
}

// The name is taken by value because a sequence can go on after its caller has returned; a
// reference could then point to a string that is gone.
engine::Sequence LevelUI::SkinUnlockDisplay(std::string skinName) {
    SetPlayState(false);
    if (engine::ui::Image* picture = skinUnlock.Get()) {
        const auto found = skinUnlockTextures.find(skinName);
        // A skin without a loaded picture keeps whatever picture the banner had.
        if (found != skinUnlockTextures.end() && found->second) picture->sprite = found->second;
    }
    SetShown(skinUnlockBg, true);
    // Real seconds: the game stands still meanwhile.
    co_await engine::WaitRealSeconds(kSkinBannerRealSec);
    SetShown(skinUnlockBg, false);
    // Play goes on only if nothing else has happened meanwhile: a run that ended while the
    // banner showed stays ended, and a game the player paused stays under its pause screen.
    const VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
    const bool pausedByPlayer =
        resources && resources->pauseUIGO && resources->pauseUIGO->ActiveSelf();
    if (gameController && gameController->CurGameState() == GameState::Pause && !pausedByPlayer)
        SetPlayState(true);
}

// ---- The revive offer ------------------------------------------------------------------------

void LevelUI::OnReviveConfirm() {
    SetShown(revivePanel.Get(), false);
    if (VOXA_PlayerBall* ball = Ball()) ball->Revive();
    spdlog::info("Revive!");
}

void LevelUI::VideoResButtonClick() {
    // This also ends a banner that is still waiting, which could otherwise change the play state
    // when it woke.
    StopAllSequences();
    SetTimeScale(1.0);
    if (revivePanel)
        if (auto* panel = revivePanel->GetComponent<VOXA_RevivePanel>()) panel->StopJiShi();
    engine::Ref<LevelUI> self(this);
    PavorGame::OpenAd([self](const std::string& answer) {
        if (!self) return;
        // Both answers settle the offer after the same delay: success leads to Revive, anything
        // else to a toast and OnReviveCancel, which ends the run.
        if (answer == kVideoGranted) {
            self->Invoke("Revive", kVideoAnswerDelaySec);
        } else {
            PavorGame::ShowToast(kNoVideoToast);
            self->Invoke("OnReviveCancel", kVideoAnswerDelaySec);
        }
    });
}

// The video's way back into play: unlike OnReviveConfirm, it goes through AfterRewardGranted and
// the ball's VideoRevive instead of its Revive.
void LevelUI::Revive() {
    AdPlacement::AfterRewardGranted();
    VideoRevive();
}

void LevelUI::VideoRevive() {
    SetShown(revivePanel.Get(), false);
    if (VOXA_PlayerBall* ball = Ball()) ball->VideoRevive();
}

// Reached from an expired offer in OnUpdate and from a video that was not granted. The mode picks
// the ending: StoryModeEnd for Story, GameOver otherwise.
void LevelUI::OnReviveCancel() {
    SetShown(revivePanel.Get(), false);
    if (VOXA_PlayerBall* ball = Ball()) {
        if (gameController && gameController->CurrentGameMode == GameMode::Story)
            ball->StoryModeEnd();
        else
            ball->GameOver();
    }
    spdlog::info("Cancel Revive.");
}
