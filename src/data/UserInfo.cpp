/*
 * Copies the player record between the settings store and a UserInfo value. The overall score is
 * text in the record but an int in the store, so Load and Save convert it, while the weekly score
 * stays text both ways.
 */
#include "data/UserInfo.h"

#include <spdlog/spdlog.h>

#include "data/CSVReader.h"
#include "data/SettingsKeys.h"
#include "engine/settings/Settings.h"

using engine::Settings;
namespace Keys = SettingsKeys;

namespace {

// Also true for an empty string, where the search finds nothing either.
bool IsBlank(const std::string& s) {
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The whole number in a score text; 0 for text that holds none.
int ScoreValue(const std::string& text) {
    const std::optional<std::int32_t> value = CSVReader::ParseInt(text);
    if (!value && !text.empty())
        spdlog::warn("The player record's score '{}' is not a number", text);
    return value.value_or(0);
}

}  // namespace

UserInfo UserInfo::Load() {
    UserInfo info;
    info.userName = Settings::GetString(Keys::UserName);
    info.userId = Settings::GetInt(Keys::UserId);
    info.sex = Settings::GetInt(Keys::Sex);
    info.headImgUrl = Settings::GetString(Keys::HeadImgUrl);
    info.score_all = std::to_string(Settings::GetInt(Keys::PlayerIniHighScr));
    info.score_week = Settings::GetString(Keys::WeekIniHighScr);
    return info;
}

void UserInfo::Save() const {
    spdlog::info("保存用户数据");
    Settings::SetString(Keys::UserName, SavedName(userName, userId));
    Settings::SetInt(Keys::UserId, userId);
    Settings::SetInt(Keys::Sex, sex);
    Settings::SetString(Keys::HeadImgUrl, headImgUrl);
    // Empty or non-numeric text is stored as 0, which Load then returns as "0".
    Settings::SetInt(Keys::PlayerIniHighScr, ScoreValue(score_all));
    Settings::SetString(Keys::WeekIniHighScr, score_week);
}

std::string UserInfo::SavedName(const std::string& name, int userId) {
    const std::string prefix(Keys::GuestPrefix);
    if (IsBlank(name)) return prefix + std::to_string(userId);
    std::string_view rest = name;
    bool prefixed = false;
    // "游客游客7" loses the prefix twice and ends as "游客7"; a name that never had the prefix is
    // returned unchanged.
    while (rest.starts_with(prefix)) {
        rest.remove_prefix(prefix.size());
        prefixed = true;
    }
    return prefixed ? prefix + std::string(rest) : name;
}
