/*
 * Runs the lucky turntable from the spin button to the stored prize. Lottery decides whether the
 * spin is free or has to be earned with a video, TurnTurntable draws a sector, SpinTo turns the
 * dial and ShowResult gives the prize when the dial stops. _isPause is false from SpinTo to
 * ShowResult and keeps a second spin from starting. GetLimitSkin fills skinIndex, from which
 * ShowResult takes the skin to lend, and m_diaNum carries the diamond balance from Lottery to
 * ShowResult.
 */
#include "ui/RoundUI.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "data/LocalDataMgr.h"
#include "data/SettingsKeys.h"
#include "data/VOXA_SkinData.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/settings/Settings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/TimerScheduler.h"
#include "game/VOXA_ResourcesManager.h"
#include "platform/AdPlacement.h"
#include "platform/PavorGame.h"
#include "ui/MainUI.h"

VOXA_DEFINE_COMPONENT(RoundUI)

using AndroidInvoke::PavorGame;
using engine::Settings;
namespace Keys = SettingsKeys;

namespace {

constexpr const char* kNoVideoRetryToast = "暂无视频广告，请稍后再试";
constexpr const char* kNoVideoToast = "暂无视频广告";
constexpr const char* kSkinHint = "限时皮肤解锁成功";
// Said instead of a prize message when a skin sector has no skin left to lend, so that the
// hint never repeats the message of an earlier prize.
constexpr const char* kNothingHint = "谢谢参与";
constexpr float kSectorDegrees = 60.0f;
constexpr float kCloseAfterResultSec = 0.8f;

// What each sector gives, by sector number 1 to 6.
struct Prize {
    int diamonds = 0;                 // a diamond prize
    std::optional<std::size_t> skin;  // else the offered skin of this slot
};
// Indexed by sector - 1. The skin numbers are slots in skinIndex, not catalogue indices: sector 1
// lends skinIndex[0] and sector 4 skinIndex[1].
constexpr std::array<Prize, RoundUI::kSectors> kPrizes = {{
    {0, 0},
    {50, std::nullopt},
    {20, std::nullopt},
    {0, 1},
    {100, std::nullopt},
    {10, std::nullopt},
}};

void ShowSkinIcon(engine::ui::Image* image, const std::string& skin) {
    if (!image) return;
    image->sprite = VOXA_ResourcesManager::CreateSpriteObj("choose_skin_" + skin);
    if (!image->sprite) spdlog::warn("RoundUI: no icon for skin {}", skin);
}

}  // namespace

void RoundUI::Describe(engine::TypeBuilder<RoundUI>& type) {
    type.Field("closeBtn", &RoundUI::closeBtn)
        .Field("lotteryBtn", &RoundUI::lotteryBtn)
        .Field("skin1", &RoundUI::skin1)
        .Field("skin2", &RoundUI::skin2)
        .Field("_dial", &RoundUI::_dial)
        .Field("_hintText", &RoundUI::_hintText)
        .Field("lights", &RoundUI::lights)
        .Field("_cyclesNum", &RoundUI::_cyclesNum)
        .Field("_duration", &RoundUI::_duration)
        .Method("CloseCurrentPage", &RoundUI::CloseCurrentPage)
        .Method("Lottery", &RoundUI::Lottery)
        .Method("TurnTurntable", &RoundUI::TurnTurntable)
        .Method("OpenAdSplash", &RoundUI::OpenAdSplash);
}

void RoundUI::OnCreate() {
    engine::Ref<RoundUI> self(this);
    if (engine::ui::Button* button = closeBtn.Get())
        button->onClick.AddListener([self] {
            if (self) self->CloseCurrentPage();
        });
    if (engine::ui::Button* button = lotteryBtn.Get())
        button->onClick.AddListener([self] {
            if (self) self->Lottery();
        });
}

void RoundUI::OnEnable() {
    if (engine::ui::Text* hint = _hintText.Get()) hint->Owner().SetActive(false);
    LightsOff();
    // Stored so that Lottery can read it when the button is pressed. With no free spin left, the
    // button works only if a video is ready to pay for one.
    const int frequency = LocalDataMgr::ComputeLotteryFrequency();
    Settings::SetInt(Keys::LotteryFrequency, frequency);
    if (engine::ui::Button* button = lotteryBtn.Get())
        button->SetInteractable(frequency != 0 || PavorGame::IsAdReady());
    GetLimitSkin();
}

void RoundUI::CloseCurrentPage() {
    Owner().SetActive(false);
}

// Catalogue index 0 is skipped because it is "Normal", and a SkinUnlockShow of 0 marks a skin as
// not owned. If 1 and 3 are owned and 2 and 4 are not, skinIndex becomes {2, 4}.
void RoundUI::GetLimitSkin() {
    skinIndex.clear();
    for (int i = 1; i < VOXA_SkinData::kSkinCount && skinIndex.size() < 2; ++i)
        if (Settings::GetInt(
                Keys::SkinUnlockShow(VOXA_SkinData::skinName[static_cast<std::size_t>(i)])) == 0)
            skinIndex.push_back(i);
    // One skin left shows on both sectors; none left shows "Normal".
    const int first = skinIndex.empty() ? 0 : skinIndex[0];
    const int second = skinIndex.size() > 1 ? skinIndex[1] : first;
    ShowSkinIcon(skin1.Get(), VOXA_SkinData::skinName[static_cast<std::size_t>(first)]);
    ShowSkinIcon(skin2.Get(), VOXA_SkinData::skinName[static_cast<std::size_t>(second)]);
}

void RoundUI::Lottery() {
    // The button is locked while the wheel turns; a spin asked for all the same must not use up
    // today's free spin.
    if (!_isPause) return;
    // The balance the prize is added to; ShowResult writes the sum back to the settings.
    m_diaNum = Settings::GetInt(Keys::DiamondNum);
    if (Settings::GetInt(Keys::LotteryFrequency) == 1) {
        TurnTurntable();
        // The free spin is used up and its date recorded only on this path; a spin paid for with a
        // video changes neither.
        Settings::SetInt(Keys::LotteryFrequency, 0);
        if (LocalDataMgr* local = LocalDataMgr::Instance()) local->SetLotteryDateTime();
        return;
    }
    engine::Ref<RoundUI> self(this);
    // The answer may come after the turntable has gone.
    PavorGame::OpenAd([self](const std::string& answer) {
        if (!self) return;
        if (answer == "success") {
            // Both methods are called by the names given in Describe, so the names must stay the
            // same in both places. The splash comes first, the spin a tenth of a second later.
            self->Invoke("OpenAdSplash", 0.1f);
            self->Invoke("TurnTurntable", 0.2f);
        } else {
            PavorGame::ShowToast(kNoVideoRetryToast);
        }
    });
}

void RoundUI::OpenAdSplash() {
    AndroidInvoke::AdPlacement::AfterRewardGranted();
}

void RoundUI::TurnTurntable() {
    LightsOff();
    if (engine::ui::Text* hint = _hintText.Get()) hint->Owner().SetActive(false);
    if (!_isPause) return;
    // The upper bound, 7, has to be exclusive for the draw to stay within 1 to 6; SpinTo refuses
    // other numbers.
    SpinTo(engine::Random::Global().Range(1, kSectors + 1));
}

// Sector 3 with ten whole turns gives 3 * 60 + 10 * 360 = 3780 degrees.
float RoundUI::SpinAngle(int sector) const {
    return static_cast<float>(sector) * kSectorDegrees + static_cast<float>(_cyclesNum) * 360.0f;
}

int RoundUI::SectorAtPointer(float zDegrees) {
    // Sector k sits k sixths of a turn anticlockwise from the top of the dial; the pointer at the
    // top shows the sector the dial's turn has brought there.
    const int steps = static_cast<int>(std::lround(-zDegrees / kSectorDegrees));
    const int k = ((steps % kSectors) + kSectors) % kSectors;
    return k == 0 ? kSectors : k;
}

// The checks come before any state changes, so a refused sector leaves the button and _isPause as
// they were. After them the wheel is locked until ShowResult, which has to run even without a dial
// because only there does _isPause become true again.
void RoundUI::SpinTo(int sector) {
    if (!_isPause) return;
    if (sector < 1 || sector > kSectors) {
        spdlog::error("RoundUI: there is no sector {}", sector);
        return;
    }
    LightsOff();
    if (engine::ui::Text* hint = _hintText.Get()) hint->Owner().SetActive(false);
    _isPause = false;
    if (engine::ui::Button* button = lotteryBtn.Get()) button->SetInteractable(false);
    const float angle = SpinAngle(sector);
    spdlog::info("本次旋转的度数： {}\r\n本次随机的结果： {}", angle, sector);
    engine::Transform* dial = _dial.Get();
    if (!dial) {
        spdlog::error("RoundUI: no dial to turn; the prize is given at once");
        ShowResult(sector);
        return;
    }
    engine::Ref<RoundUI> self(this);
    engine::Tweens::Rotate(*dial, {0.0f, 0.0f, -angle}, _duration,
                           engine::RotateMode::FullDifference)
        .SetEase(engine::Ease::OutQuad)
        .SetLink(*this)
        .OnComplete([self, sector] {
            if (self) self->ShowResult(sector);
        });
}

// Expects a sector from 1 to 6, which SpinTo has checked, because kPrizes is indexed without a
// check of its own; a missing light or hint is skipped.
void RoundUI::ShowResult(int sector) {
    _isPause = true;
    engine::ui::Text* hint = _hintText.Get();
    if (hint) hint->Owner().SetActive(true);
    if (engine::SceneObject* light = static_cast<std::size_t>(sector - 1) < lights.size()
                                         ? lights[static_cast<std::size_t>(sector - 1)].Get()
                                         : nullptr)
        light->SetActive(true);

    const Prize& prize = kPrizes[static_cast<std::size_t>(sector - 1)];
    std::string message;
    if (prize.skin) {
        if (*prize.skin < skinIndex.size()) {
            const std::string& skin =
                VOXA_SkinData::skinName[static_cast<std::size_t>(skinIndex[*prize.skin])];
            message = kSkinHint;
            if (LocalDataMgr* local = LocalDataMgr::Instance()) local->SetVideoSkinTime(skin);
            // Marks the skin as owned, so the next GetLimitSkin passes over it.
            Settings::SetInt(Keys::SkinUnlockShow(skin), 1);
            spdlog::info("RoundUI: skin {} is lent for an hour", skin);
        } else {
            message = kNothingHint;
        }
    } else {
        m_diaNum += prize.diamonds;
        message = fmt::format("恭喜获得{}钻石", prize.diamonds);
    }
    if (hint) hint->SetText(message);
    // A balance of 120 and sector 2 store 170; after a skin sector the balance is stored
    // unchanged.
    Settings::SetInt(Keys::DiamondNum, m_diaNum);

    // A further spin needs a video, so the button stays locked, with a message, while none is
    // ready.
    if (PavorGame::IsAdReady()) {
        if (engine::ui::Button* button = lotteryBtn.Get()) button->SetInteractable(true);
    } else {
        PavorGame::ShowToast(kNoVideoToast);
    }
    if (MainUI* main = FindMainUI()) main->UpdateDiamondNum();

    // The offer is chosen anew only once the result has been shown, since the prize above is taken
    // from the skinIndex of this spin.
    engine::Ref<RoundUI> self(this);
    if (TimerScheduler* timers = TimerScheduler::Instance())
        timers->Once(
            kCloseAfterResultSec,
            [self] {
                if (!self) return;
                self->GetLimitSkin();
                self->CloseCurrentPage();
            },
            this);
}

void RoundUI::LightsOff() {
    for (const engine::Ref<engine::SceneObject>& light : lights)
        if (engine::SceneObject* object = light.Get()) object->SetActive(false);
}

MainUI* RoundUI::FindMainUI() {
    // The turntable is a panel of the menu's layout.
    if (!mainUI) mainUI = Owner().GetComponentInParent<MainUI>();
    return mainUI.Get();
}
