/*
 * Keeps two settings values per limited skin, the deadline as text and the seconds left as a
 * float, plus the last free-spin date as three ints. The deadline decides: CheckVideoSkin compares
 * it with the clock and overwrites the seconds, while GetVideoSkinTime only hands back the last
 * figure written. A caller that wants a current figure therefore runs CheckVideoSkin first.
 */
#include "data/LocalDataMgr.h"

#include <spdlog/spdlog.h>

#include "data/SettingsKeys.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/settings/Settings.h"
#include "framework/TimeTools.h"

VOXA_DEFINE_COMPONENT(LocalDataMgr)

using engine::Clock;
using engine::Settings;
namespace Keys = SettingsKeys;

void LocalDataMgr::SetVideoSkinTime(const std::string& skinName) {
    const engine::LocalDateTime now = Clock::Now();
    const engine::LocalDateTime deadline = now + std::chrono::seconds(kVideoSkinSeconds);
    // The deadline is kept to the second, so the stored seconds are whole as well.
    const auto deadlineSec = std::chrono::floor<std::chrono::seconds>(deadline);
    // Measured to the unrounded deadline: from 10:00:00.6 to 11:00:00.6 is 3600 seconds, while the
    // floored 11:00:00 would give 3599.4.
    Settings::SetFloat(Keys::LimitTime(skinName), TimeTools::GetBetweenSec(now, deadline));
    Settings::SetString(Keys::LimitSkin(skinName), Clock::Format(deadlineSec));
}

// Leaves the deadline alone, so the next CheckVideoSkin that finds one replaces this figure.
void LocalDataMgr::SetVideoSkinTime(const std::string& skinName, float sec) {
    Settings::SetFloat(Keys::LimitTime(skinName), sec);
}

// The text is stored unparsed; an empty one switches the limit off, since CheckVideoSkin returns
// early on it.
void LocalDataMgr::SetVideoSkinDeadline(const std::string& skinName, const std::string& time) {
    Settings::SetString(Keys::LimitSkin(skinName), time);
}

std::optional<engine::LocalDateTime> LocalDataMgr::GetVideoSkinDeadline(
    const std::string& skinName) const {
    return Clock::Parse(Settings::GetString(Keys::LimitSkin(skinName)));
}

float LocalDataMgr::GetVideoSkinTime(const std::string& skinName) const {
    const std::string key = Keys::LimitTime(skinName);
    return Settings::HasKey(key) ? Settings::GetFloat(key) : 0.0f;
}

// False covers both a skin without a deadline and a loan still running. The deadline stays in the
// store after expiry, so true comes back on each call until a caller replaces the text.
bool LocalDataMgr::CheckVideoSkin(const std::string& skinName) {
    const std::string key = Keys::LimitSkin(skinName);
    if (!Settings::HasKey(key)) return false;
    const std::string text = Settings::GetString(key);
    if (text.empty()) return false;
    spdlog::info("Limited skin {} runs until {}", skinName, text);
    const std::optional<engine::LocalDateTime> deadline = Clock::Parse(text);
    const engine::LocalDateTime now = Clock::Now();
    if (!deadline) {
        // A deadline nobody can read would keep the loan forever; end it instead.
        spdlog::error("The deadline '{}' of skin {} cannot be read; the loan ends now", text,
                      skinName);
    }
    // A deadline equal to now still counts as running.
    if (!deadline || *deadline < now) {
        spdlog::info("Limited skin {} expired at {}", skinName, Clock::Format(now));
        Settings::SetFloat(Keys::LimitTime(skinName), 0.0f);
        return true;
    }
    const float left = TimeTools::GetBetweenSec(now, *deadline);
    spdlog::info("Limited skin {} has {} seconds left", skinName, left);
    Settings::SetFloat(Keys::LimitTime(skinName), left);
    return false;
}

namespace {

// A local date as the store keeps it: three whole numbers.
struct DateParts {
    int year, month, day;
    friend bool operator==(const DateParts&, const DateParts&) = default;
};

DateParts Today() {
    const std::chrono::year_month_day today = Clock::Today();
    return {static_cast<int>(today.year()), static_cast<int>(unsigned{today.month()}),
            static_cast<int>(unsigned{today.day()})};
}

}  // namespace

void LocalDataMgr::SetLotteryDateTime() {
    const DateParts today = Today();
    Settings::SetInt(Keys::Year, today.year);
    Settings::SetInt(Keys::Month, today.month);
    Settings::SetInt(Keys::Day, today.day);
}

// Year stands in for all three keys because SetLotteryDateTime writes them together. A mismatch
// gives 1 even when the stored date lies ahead of today.
int LocalDataMgr::ComputeLotteryFrequency() {
    if (!Settings::HasKey(Keys::Year)) return 1;
    const DateParts stored{Settings::GetInt(Keys::Year), Settings::GetInt(Keys::Month),
                           Settings::GetInt(Keys::Day)};
    return stored == Today() ? 0 : 1;
}
