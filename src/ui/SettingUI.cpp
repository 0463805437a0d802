/*
 * Lets the player set the music and sound volumes, the name and the avatar, and keeps the changes
 * only when they are confirmed. InitData fills the controls from the stored values at each
 * opening. Moving a slider sends the volume at once without storing it and sets previewing_;
 * OnConfirmClicked stores what the controls show, and OnDisable puts the stored volumes back if a
 * preview is still open. The name and sex are kept in UserInfo, the volumes in Settings.
 */
#include "ui/SettingUI.h"

#include <spdlog/spdlog.h>

#include "data/SettingsKeys.h"
#include "data/VOXA_DataManager.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Utf8.h"
#include "framework/LogicMsgNames.h"
#include "framework/VOXA_MsgDispatcher.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"

VOXA_DEFINE_COMPONENT(SettingUI)

using engine::Settings;
namespace Keys = SettingsKeys;

namespace {

void ShowSprite(engine::ui::Image* image, const char* spriteName) {
    if (image) image->sprite = VOXA_ResourcesManager::CreateSpriteObj(spriteName);
}

engine::ui::Image* ImageOf(const engine::Ref<engine::ui::Button>& button) {
    return button ? button->Owner().GetComponent<engine::ui::Image>() : nullptr;
}

// The stored volume, or full volume when none is stored yet.
float StoredVolume(std::string_view key) {
    // HasKey tells a volume stored as 0, which stays silent, from one that was never stored.
    return Settings::HasKey(key) ? Settings::GetFloat(key) : 1.0f;
}

void SendVolume(IMsgSender* sender, std::string_view msgName, float volume) {
    VOXA_MsgDispatcher::SendLogicMsg(sender, msgName, MsgParams{volume});
}

// Spaces at either end, the ideographic space (U+3000) included.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
    // Goes round until a pass cuts nothing, because the kinds of space may be mixed: a space,
    // U+3000 and a space before a name take three cutting passes and one more to stop. The
    // ideographic space is three bytes in UTF-8 and is cut whole. Text of spaces alone ends up
    // empty.
    for (bool cut = true; cut;) {
        cut = false;
        if (text.starts_with(' ') || text.starts_with('\t')) {
            text.remove_prefix(1);
            cut = true;
        } else if (text.starts_with(kIdeographicSpace)) {
            text.remove_prefix(kIdeographicSpace.size());
            cut = true;
        }
        if (text.ends_with(' ') || text.ends_with('\t')) {
            text.remove_suffix(1);
            cut = true;
        } else if (text.ends_with(kIdeographicSpace)) {
            text.remove_suffix(kIdeographicSpace.size());
            cut = true;
        }
    }
    return text;
}

}  // namespace

void SettingUI::Describe(engine::TypeBuilder<SettingUI>& type) {
    type.Field("closeBtn", &SettingUI::closeBtn)
        .Field("confirmBtn", &SettingUI::confirmBtn)
        .Field("maleSelect", &SettingUI::maleSelect)
        .Field("femaleSelect", &SettingUI::femaleSelect)
        .Field("icon", &SettingUI::icon)
        .Field("musicSld", &SettingUI::musicSld)
        .Field("soundSld", &SettingUI::soundSld)
        .Field("nameInput", &SettingUI::nameInput)
        .Method("ChooseMale", &SettingUI::ChooseMale)
        .Method("ChooseFemale", &SettingUI::ChooseFemale)
        .Method("OnConfirmClicked", &SettingUI::OnConfirmClicked)
        .Method("Close", &SettingUI::Close);
}

void SettingUI::OnEnable() {
    InitData();
}

void SettingUI::OnStart() {
    BindButtons();
}

void SettingUI::OnDisable() {
    RestoreStoredVolumes();
}

// Called from OnStart and not from OnEnable, so that reopening the screen does not add the
// listeners again.
void SettingUI::BindButtons() {
    engine::Ref<SettingUI> self(this);
    auto bind = [&self](const engine::Ref<engine::ui::Button>& button,
                        void (SettingUI::*action)()) {
        if (!button) {
            spdlog::error("SettingUI: a button of the settings screen is missing");
            return;
        }
        // The listener holds its own copy of self, since the local one ends with BindButtons.
        button->onClick.AddListener([self, action] {
            if (SettingUI* ui = self.Get()) (ui->*action)();
        });
    };
    bind(closeBtn, &SettingUI::Close);
    bind(maleSelect, &SettingUI::ChooseMale);
    bind(femaleSelect, &SettingUI::ChooseFemale);
    bind(confirmBtn, &SettingUI::OnConfirmClicked);
    if (musicSld)
        musicSld->onValueChanged.AddListener([self](float v) {
            if (SettingUI* ui = self.Get()) ui->PreviewMusic(v);
        });
    if (soundSld)
        soundSld->onValueChanged.AddListener([self](float v) {
            if (SettingUI* ui = self.Get()) ui->PreviewSound(v);
        });
}

void SettingUI::InitData() {
    if (!glbMgr) glbMgr = VOXA_GlobalManager::Instance();
    userInfo = UserInfo::Load();
    if (nameInput) nameInput->SetText(userInfo.userName, false);
    ShowSex(userInfo.sex == static_cast<int>(SexType::Female) ? SexType::Female : SexType::Male);
    // A stored value above a slider's maximum shows as the maximum.
    if (musicSld) {
        // The maximum is set before the value, so that the value is held to this screen's range
        // and not to an earlier one.
        musicSld->SetMaxValue(kMusicMax);
        musicSld->SetValue(StoredVolume(Keys::Music), false);
    }
    if (soundSld) {
        soundSld->SetMaxValue(kSoundMax);
        soundSld->SetValue(StoredVolume(Keys::Sound), false);
    }
    // Cleared after the sliders are filled, so that opening the screen does not count as a
    // preview.
    previewing_ = false;
}

void SettingUI::ChooseMale() {
    ShowSex(SexType::Male);
}

void SettingUI::ChooseFemale() {
    ShowSex(SexType::Female);
}

void SettingUI::OnSexClicked(SexType type) {
    if (type == SexType::Female)
        ChooseFemale();
    else
        ChooseMale();
}

// Changes only the pictures and curSex; nothing is stored until OnConfirmClicked reads curSex.
void SettingUI::ShowSex(SexType type) {
    const bool female = type == SexType::Female;
    ShowSprite(ImageOf(maleSelect), female ? kUnselectedSprite : kSelectedSprite);
    ShowSprite(ImageOf(femaleSelect), female ? kSelectedSprite : kUnselectedSprite);
    ShowSprite(icon.Get(), female ? kFemaleAvatar : kMaleAvatar);
    curSex = type;
}

void SettingUI::OnConfirmClicked() {
    const float music = musicSld ? musicSld->Value() : StoredVolume(Keys::Music);
    const float sound = soundSld ? soundSld->Value() : StoredVolume(Keys::Sound);
    Settings::SetFloat(Keys::Music, music);
    Settings::SetFloat(Keys::Sound, sound);
    // The volumes on the sliders are now the stored ones, so OnDisable has nothing to put back.
    previewing_ = false;
    SendVolume(this, LogicMsgNames::SetBgm, music);
    SendVolume(this, LogicMsgNames::SetSound, sound);

    // Loaded afresh so that only the name, sex and picture change and the other fields keep their
    // stored values.
    userInfo = UserInfo::Load();
    const std::string typed = nameInput ? nameInput->GetText() : userInfo.userName;
    userInfo.userName = CleanName(typed);
    userInfo.sex = static_cast<int>(curSex);
    // RankUI::AvatarFor reads this text back as an index into its avatars.
    userInfo.headImgUrl = std::to_string(static_cast<int>(curSex));
    if (VOXA_DataManager* data = glbMgr ? glbMgr->dataMgr.Get() : nullptr)
        data->SetUserInfo(userInfo);
    else
        userInfo.Save();
    // The field shows the name as it was kept (a blank one became the guest name).
    userInfo = UserInfo::Load();
    if (nameInput) nameInput->SetText(userInfo.userName, false);
}

void SettingUI::Close() {
    Owner().SetActive(false);
}

// Trims before the cut so that leading spaces do not use up the limit, and again after it because
// the cut may leave a space at the end: with a limit of 3, "  ab cd" becomes "ab cd", then "ab ",
// then "ab".
std::string SettingUI::CleanName(const std::string& typed) {
    const std::string clean = engine::ui::utf8::Sanitize(typed, true);
    return std::string(Trimmed(engine::ui::utf8::FirstCodePoints(Trimmed(clean), kNameLimit)));
}

void SettingUI::PreviewMusic(float volume) {
    previewing_ = true;
    SendVolume(this, LogicMsgNames::SetBgm, volume);
}

void SettingUI::PreviewSound(float volume) {
    previewing_ = true;
    SendVolume(this, LogicMsgNames::SetSound, volume);
}

// Sends both volumes even if only one slider was moved. Without a preview it sends nothing, so
// closing an untouched or confirmed screen leaves the sound as it is.
void SettingUI::RestoreStoredVolumes() {
    if (!previewing_) return;
    previewing_ = false;
    SendVolume(this, LogicMsgNames::SetBgm, StoredVolume(Keys::Music));
    SendVolume(this, LogicMsgNames::SetSound, StoredVolume(Keys::Sound));
}
