#pragma once

#include <cstdint>
#include <string>

#include "data/UserInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/IMsgSender.h"

namespace engine::ui {
class Button;
class Image;
class InputField;
class Slider;
}  // namespace engine::ui

class VOXA_GlobalManager;

// The settings screen: the player's name, sex and avatar, and the music and effects volumes.
// A slider is heard at once while it moves; nothing is stored until the player confirms, and
// closing without confirming gives the sound back its stored volumes. The screen stays open
// after confirming; only the close button hides it.
class SettingUI : public engine::Component, public IMsgSender {
    VOXA_COMPONENT(SettingUI, engine::Component)

public:
    enum class SexType : std::int32_t { Male = 0, Female = 1 };

    static constexpr float kMusicMax = 0.8f;
    static constexpr float kSoundMax = 1.0f;
    // Characters a name may have, guest prefix included ("游客1234" has six).
    static constexpr int kNameLimit = 12;

    static constexpr const char* kSelectedSprite = "set_sound_dot";
    static constexpr const char* kUnselectedSprite = "set_sex_background";
    static constexpr const char* kMaleAvatar = "set_male";
    static constexpr const char* kFemaleAvatar = "set_female";

    static void Describe(engine::TypeBuilder<SettingUI>& type);

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    // Shows the stored record and volumes; runs each time the screen is shown.
    void InitData();
    void ChooseMale();
    void ChooseFemale();
    void OnSexClicked(SexType type);
    // Stores both volumes, tells the sound about them and saves the name, sex and avatar.
    void OnConfirmClicked();
    void Close();

    // The name as typed, made fit to keep: control characters and surrounding spaces go, and
    // it is cut to kNameLimit characters. An empty result falls back to the guest name when
    // saved.
    static std::string CleanName(const std::string& typed);

    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::ui::Button> confirmBtn;
    engine::Ref<engine::ui::Button> maleSelect;
    engine::Ref<engine::ui::Button> femaleSelect;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Slider> musicSld;
    engine::Ref<engine::ui::Slider> soundSld;
    engine::Ref<engine::ui::InputField> nameInput;
    engine::Ref<VOXA_GlobalManager> glbMgr;
    UserInfo userInfo;
    SexType curSex = SexType::Male;

private:
    void BindButtons();
    void ShowSex(SexType type);
    void PreviewMusic(float volume);
    void PreviewSound(float volume);
    void RestoreStoredVolumes();

    bool previewing_ = false;  // a slider moved since the screen opened or last confirmed
};
