// The settings screen in the real game scene: what it shows, what the sliders do to the sound at
// once, and what confirming keeps across a restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/SettingsKeys.h"
#include "devtools/UiObjectLookup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/GameStateReport.h"
#include "game/VOXA_ResourcesManager.h"
#include "presentation/VOXA_SoundManager.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/support/UiClick.h"
#include "ui/SettingUI.h"

namespace {

using engine::Settings;
namespace Keys = SettingsKeys;
using Source = VOXA_SoundManager::AudioSourceType;
using SexType = SettingUI::SexType;

constexpr Source kEffects[] = {Source::SFX_Player, Source::SFX_Grounds, Source::SFX_Effects_1,
                               Source::SFX_Effects_2};

float SourceVolume(Source type) {
    VOXA_SoundManager* sound = VOXA_SoundManager::Instance();
    engine::AudioSource* source = sound ? sound->Source(type) : nullptr;
    return source ? source->Volume() : -1.0f;
}

// The picture's file name, without its folder.
std::string SpriteOf(const engine::ui::Image* image) {
    if (!image || !image->sprite) return "(none)";
    const std::string& name = image->sprite->Name();
    return name.substr(name.find_last_of('/') + 1);
}

class SettingUITest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start()); }

    void Start() {
        game_ = std::make_unique<voxa::test::GameFlowWorld>();
        for (const engine::SettingEntry& entry : kept_) {
            if (const int* i = std::get_if<int>(&entry.value)) Settings::SetInt(entry.key, *i);
            if (const float* f = std::get_if<float>(&entry.value))
                Settings::SetFloat(entry.key, *f);
            if (const std::string* s = std::get_if<std::string>(&entry.value))
                Settings::SetString(entry.key, *s);
        }
        ASSERT_TRUE(game_->StartGame());
        // The menu music fades in first; the sliders are tried on the settled sound.
        game_->World().RunFor(VOXA_SoundManager::kFadeSec + 0.1);
    }

    // A new world on the store the old one left: the game starts again from what it kept.
    void Restart() {
        kept_ = Settings::Current().All();
        game_.reset();
        ASSERT_NO_FATAL_FAILURE(Start());
    }

    engine::SceneObject& Screen() {
        VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
        engine::Transform* screen = resources && resources->UIGO
                                        ? resources->UIGO->GetTransform().FindChild("SettingUI")
                                        : nullptr;
        EXPECT_NE(screen, nullptr);
        return screen->Owner();
    }

    // Shown as the menu shows it: by activating the screen.
    SettingUI& Open() {
        Screen().SetActive(true);
        game_->World().Step();
        SettingUI* ui = Screen().GetComponent<SettingUI>();
        EXPECT_NE(ui, nullptr);
        return *ui;
    }

    void Click(const engine::Component& widget) {
        const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&widget.GetTransform());
        ASSERT_NE(rect, nullptr);
        glm::vec2 at;
        ASSERT_TRUE(ScreenCentreOf(*rect, at));
        auto* ui = game_->World().Engine().GetSystem<engine::ui::UiSystem>();
        ASSERT_NO_FATAL_FAILURE(
            voxa::test::ClickOnTop(game_->World(), *ui, at, widget.Owner().Name()));
    }

    // Presses into the field, empties it and types `text` as the keyboard would.
    void Type(engine::ui::InputField& field, const std::string& text) {
        ASSERT_NO_FATAL_FAILURE(Click(field));
        ASSERT_TRUE(field.IsFocused());
        engine::Input::InjectEditKey(engine::EditKey::End);
        for (std::size_t i = 0; i < field.GetText().size(); ++i)
            engine::Input::InjectEditKey(engine::EditKey::Backspace);
        if (!text.empty()) engine::Input::InjectText(text);
        engine::Input::InjectEditKey(engine::EditKey::Enter);
        game_->World().Step();
    }

    std::unique_ptr<voxa::test::GameFlowWorld> game_;
    std::vector<engine::SettingEntry> kept_;
};

TEST_F(SettingUITest, AFreshInstallShowsTheStoredRecordAndFullVolumesAtTheSlidersMaxima) {
    SettingUI& ui = Open();
    EXPECT_EQ(ui.nameInput->GetText(), Settings::GetString(Keys::UserName));
    EXPECT_EQ(ui.curSex, SexType::Male);
    EXPECT_EQ(SpriteOf(ui.icon.Get()), "set_male");
    EXPECT_EQ(SpriteOf(ui.maleSelect->Owner().GetComponent<engine::ui::Image>()), "set_sound_dot");
    EXPECT_EQ(SpriteOf(ui.femaleSelect->Owner().GetComponent<engine::ui::Image>()),
              "set_sex_background");
    // The stored music volume 1 is above the music slider's maximum: it shows as 0.8.
    EXPECT_FLOAT_EQ(ui.musicSld->maxValue, 0.8f);
    EXPECT_FLOAT_EQ(ui.musicSld->Value(), 0.8f);
    EXPECT_FLOAT_EQ(ui.soundSld->maxValue, 1.0f);
    EXPECT_FLOAT_EQ(ui.soundSld->Value(), 1.0f);
    // Showing the values is not moving a slider: the sound keeps its volume.
    EXPECT_FLOAT_EQ(SourceVolume(Source::BgMusic), 1.0f);

    ASSERT_NO_FATAL_FAILURE(Click(*ui.confirmBtn));
    EXPECT_FLOAT_EQ(Settings::GetFloat(Keys::Music), 0.8f);
    EXPECT_FLOAT_EQ(Settings::GetFloat(Keys::Sound), 1.0f);
    EXPECT_FLOAT_EQ(SourceVolume(Source::BgMusic), 0.8f);
    EXPECT_TRUE(Screen().ActiveSelf()) << "the screen stays open after confirming";
    EXPECT_EQ(game_->UnexpectedErrors(), 0);
}

TEST_F(SettingUITest, BothSlidersAreHeardAtOnceAndKeptOnceConfirmedAcrossARestart) {
    SettingUI& ui = Open();
    // A press at the middle of a slider sets half its range.
    ASSERT_NO_FATAL_FAILURE(Click(*ui.musicSld));
    EXPECT_NEAR(SourceVolume(Source::BgMusic), 0.4f, 1e-4f);
    for (Source effects : kEffects)
        EXPECT_FLOAT_EQ(SourceVolume(effects), 1.0f);
    ASSERT_NO_FATAL_FAILURE(Click(*ui.soundSld));
    for (Source effects : kEffects)
        EXPECT_NEAR(SourceVolume(effects), 0.5f, 1e-4f);
    EXPECT_NEAR(SourceVolume(Source::BgMusic), 0.4f, 1e-4f);
    // Heard, as the state report tells scripts, and not yet kept.
    const nlohmann::json report = GameStateReport();
    EXPECT_NEAR(report.value("musicVolume", -1.0f), 0.4f, 1e-4f);
    EXPECT_NEAR(report.value("effectsVolume", -1.0f), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(Settings::GetFloat(Keys::Music), 1.0f);
    EXPECT_FLOAT_EQ(Settings::GetFloat(Keys::Sound), 1.0f);

    ASSERT_NO_FATAL_FAILURE(Click(*ui.confirmBtn));
    EXPECT_NEAR(Settings::GetFloat(Keys::Music), 0.4f, 1e-4f);
    EXPECT_NEAR(Settings::GetFloat(Keys::Sound), 0.5f, 1e-4f);
    // Closing after confirming keeps what was confirmed.
    ASSERT_NO_FATAL_FAILURE(Click(*ui.closeBtn));
    EXPECT_FALSE(Screen().ActiveSelf());
    EXPECT_NEAR(SourceVolume(Source::BgMusic), 0.4f, 1e-4f);

    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_NEAR(SourceVolume(Source::BgMusic), 0.4f, 1e-4f);
    for (Source effects : kEffects)
        EXPECT_NEAR(SourceVolume(effects), 0.5f, 1e-4f);
    SettingUI& again = Open();
    EXPECT_NEAR(again.musicSld->Value(), 0.4f, 1e-4f);
    EXPECT_NEAR(again.soundSld->Value(), 0.5f, 1e-4f);
    EXPECT_EQ(game_->UnexpectedErrors(), 0);
}

TEST_F(SettingUITest, ClosingWithoutConfirmingGivesTheSoundBackItsStoredVolumes) {
    Settings::SetFloat(Keys::Music, 0.6f);
    Settings::SetFloat(Keys::Sound, 0.7f);
    SettingUI& ui = Open();
    ASSERT_NO_FATAL_FAILURE(Click(*ui.musicSld));
    ASSERT_NO_FATAL_FAILURE(Click(*ui.soundSld));
    EXPECT_NEAR(SourceVolume(Source::BgMusic), 0.4f, 1e-4f);
    ASSERT_NO_FATAL_FAILURE(Click(*ui.closeBtn));
    EXPECT_FALSE(Screen().ActiveSelf());
    EXPECT_FLOAT_EQ(SourceVolume(Source::BgMusic), 0.6f);
    for (Source effects : kEffects)
        EXPECT_FLOAT_EQ(SourceVolume(effects), 0.7f);
    EXPECT_FLOAT_EQ(Settings::GetFloat(Keys::Music), 0.6f);
    EXPECT_FLOAT_EQ(Settings::GetFloat(Keys::Sound), 0.7f);
    // Opened again, the sliders show what is stored, not what was last dragged.
    SettingUI& again = Open();
    EXPECT_FLOAT_EQ(again.musicSld->Value(), 0.6f);
    EXPECT_FLOAT_EQ(again.soundSld->Value(), 0.7f);
}

TEST_F(SettingUITest, NameSexAndAvatarAreKeptAcrossARestart) {
    SettingUI& ui = Open();
    ASSERT_NO_FATAL_FAILURE(Type(*ui.nameInput, "小明"));
    ASSERT_NO_FATAL_FAILURE(Click(*ui.femaleSelect));
    EXPECT_EQ(ui.curSex, SexType::Female);
    EXPECT_EQ(SpriteOf(ui.icon.Get()), "set_female");
    EXPECT_EQ(SpriteOf(ui.femaleSelect->Owner().GetComponent<engine::ui::Image>()),
              "set_sound_dot");
    EXPECT_EQ(SpriteOf(ui.maleSelect->Owner().GetComponent<engine::ui::Image>()),
              "set_sex_background");
    // Nothing is kept before confirming.
    EXPECT_EQ(Settings::GetInt(Keys::Sex), 0);
    EXPECT_NE(Settings::GetString(Keys::UserName), "小明");
    ASSERT_NO_FATAL_FAILURE(Click(*ui.confirmBtn));
    EXPECT_EQ(Settings::GetString(Keys::UserName), "小明");
    EXPECT_EQ(Settings::GetInt(Keys::Sex), 1);
    EXPECT_EQ(Settings::GetString(Keys::HeadImgUrl), "1");

    ASSERT_NO_FATAL_FAILURE(Restart());
    SettingUI& again = Open();
    EXPECT_EQ(again.nameInput->GetText(), "小明");
    EXPECT_EQ(again.curSex, SexType::Female);
    EXPECT_EQ(SpriteOf(again.icon.Get()), "set_female");
    // And back to male: the avatar text follows the sex.
    ASSERT_NO_FATAL_FAILURE(Click(*again.maleSelect));
    ASSERT_NO_FATAL_FAILURE(Click(*again.confirmBtn));
    EXPECT_EQ(Settings::GetInt(Keys::Sex), 0);
    EXPECT_EQ(Settings::GetString(Keys::HeadImgUrl), "0");
    EXPECT_EQ(game_->UnexpectedErrors(), 0);
}

// What the player types, and the name that confirming keeps.
TEST_F(SettingUITest, NamesThatCannotBeKeptAsTypedAreMadeFit) {
    const std::string guest = "游客" + std::to_string(Settings::GetInt(Keys::UserId));
    const struct {
        std::string typed;
        std::string kept;
    } cases[] = {
        {"", guest},                               // empty: the guest name again
        {"   ", guest},                            // only spaces
        {"  小明 ", "小明"},                       // spaces around
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKL"},  // twelve characters at most
        {"一二三四五六七八九十壹贰叁肆", "一二三四五六七八九十壹贰"},  // characters, not bytes
        {"A\x01"
         "B\x7f"
         "C",
         "ABC"},  // control characters
        {"A\xff\xfe"
         "B",
         "AB"},                       // bytes that are no UTF-8
        {"游客游客" + guest, guest},  // the guest prefix once
    };
    SettingUI& ui = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_NO_FATAL_FAILURE(Type(*ui.nameInput, c.typed));
        ASSERT_NO_FATAL_FAILURE(Click(*ui.confirmBtn));
        EXPECT_EQ(Settings::GetString(Keys::UserName), c.kept);
        EXPECT_EQ(ui.nameInput->GetText(), c.kept) << "the field shows the name as kept";
    }
}

// Names that reach the screen without the field's limits: from the store, or set in code.
TEST(SettingUICleanNameTest, KeepsPrintableTextOfTwelveCharactersAtMost) {
    const struct {
        std::string typed;
        std::string clean;
    } cases[] = {
        {"小明", "小明"},
        {"\xE3\x80\x80小明\xE3\x80\x80", "小明"},  // ideographic spaces
        {"\t", ""},
        {"a\nb", "ab"},
        {"ABCDEFGHIJK LMNOP", "ABCDEFGHIJK"},  // cut at twelve, then the space at the end goes
        {"\xC0\xAF", ""},                      // an overlong form
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingUI::CleanName(c.typed), c.clean) << c.typed;
}

}  // namespace
