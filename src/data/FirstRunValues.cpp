/*
 * Writes starting values for settings that are absent and keeps the stored ones, except for the
 * lottery setting, which Write computes afresh on each call. ReloadDefaults does the same for the
 * volumes and the story mission flag, and reports which volumes were already stored.
 */
#include "data/FirstRunValues.h"

#include "data/LocalDataMgr.h"
#include "data/SettingsKeys.h"
#include "engine/core/Random.h"
#include "engine/settings/Settings.h"

using engine::Settings;
namespace Keys = SettingsKeys;

namespace FirstRunValues {

void Write(engine::Random& random) {
    // The name key stands for the whole player group: once it exists, none of the keys in this
    // block is checked or written.
    if (!Settings::HasKey(Keys::UserName)) {
        const int n = random.Range(1000, 10000);
        Settings::SetString(Keys::UserName, std::string(Keys::GuestPrefix) + std::to_string(n));
        Settings::SetInt(Keys::UserId, n);
        Settings::SetInt(Keys::Sex, 0);
        Settings::SetString(Keys::HeadImgUrl, "0");
        Settings::SetInt(Keys::PlayerIniHighScr, 0);
        Settings::SetString(Keys::WeekIniHighScr, "0");
        Settings::SetInt(Keys::DiamondNum, 0);
    }
    if (!Settings::HasKey(Keys::SignNum)) Settings::SetInt(Keys::SignNum, 0);
    if (!Settings::HasKey(Keys::SignDate)) Settings::SetString(Keys::SignDate, "0");
    Settings::SetInt(Keys::LotteryFrequency, LocalDataMgr::ComputeLotteryFrequency());
}

namespace {

// An empty result means the key was absent, not that the volume is zero. The next call finds the
// 1.0 written here and returns it.
std::optional<float> StoredOrFull(std::string_view key) {
    if (Settings::HasKey(key)) return Settings::GetFloat(key);
    Settings::SetFloat(key, 1.0f);
    return std::nullopt;
}

}  // namespace

StoredVolumes ReloadDefaults() {
    StoredVolumes volumes;
    volumes.music = StoredOrFull(Keys::Music);
    volumes.sound = StoredOrFull(Keys::Sound);
    if (!Settings::HasKey(Keys::StoryMissionDisplayed))
        Settings::SetInt(Keys::StoryMissionDisplayed, 0);
    return volumes;
}

}  // namespace FirstRunValues
