/*
 * Checks what the game keeps between runs: first-run values, the user record, skin loans and the
 * daily free spin. The fixture builds ScopedSettings before TestWorld and destroys it after, so
 * the settings outlast the world. Tests that depend on the time of day set up a ManualClock and
 * move it by hand.
 */
#include <gtest/gtest.h>

#include "data/FirstRunValues.h"
#include "data/LocalDataMgr.h"
#include "data/SettingsKeys.h"
#include "data/UserInfo.h"
#include "engine/core/Random.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsStore.h"
#include "tests/support/TestWorld.h"

using engine::Clock;
using engine::Settings;
namespace Keys = SettingsKeys;

class PersistedStateTest : public ::testing::Test {
protected:
    engine::ScopedSettings settings;
    voxa::test::TestWorld world;
};

TEST_F(PersistedStateTest, FirstRunMakesAGuestAndLaterRunsKeepIt) {
    engine::Random random(3);
    FirstRunValues::Write(random);
    const int n = Settings::GetInt(Keys::UserId);
    EXPECT_GE(n, 1000);
    EXPECT_LE(n, 9999);
    EXPECT_EQ(Settings::GetString(Keys::UserName), "游客" + std::to_string(n));
    EXPECT_EQ(Settings::GetInt(Keys::DiamondNum), 0);
    EXPECT_EQ(Settings::GetString(Keys::SignDate), "0");
    EXPECT_EQ(Settings::GetInt(Keys::SignNum), 0);
    EXPECT_EQ(Settings::GetInt(Keys::LotteryFrequency), 1);
    EXPECT_EQ(Settings::GetString(Keys::WeekIniHighScr), "0");

    const auto volumes = FirstRunValues::ReloadDefaults();
    // No music volume is stored yet, so the reload returns none but leaves 1.0 in the settings.
    // After 0.25 has been stored, the last reload returns that instead.
    EXPECT_FALSE(volumes.music);
    EXPECT_FLOAT_EQ(Settings::GetFloat(Keys::Music), 1.0f);
    EXPECT_FLOAT_EQ(Settings::GetFloat(Keys::Sound), 1.0f);
    EXPECT_EQ(Settings::GetInt(Keys::StoryMissionDisplayed), 0);

    Settings::SetInt(Keys::DiamondNum, 70);
    Settings::SetFloat(Keys::Music, 0.25f);
    // A second Write must leave existing values alone: the guest keeps number n and the 70
    // diamonds are not reset to 0.
    FirstRunValues::Write(random);
    EXPECT_EQ(Settings::GetInt(Keys::UserId), n);
    EXPECT_EQ(Settings::GetInt(Keys::DiamondNum), 70);
    EXPECT_FLOAT_EQ(FirstRunValues::ReloadDefaults().music.value_or(-1), 0.25f);
}

TEST_F(PersistedStateTest, UserRecordRoundTripsAndKeepsOneGuestPrefix) {
    engine::Random random(1);
    FirstRunValues::Write(random);
    UserInfo info = UserInfo::Load();
    EXPECT_EQ(info.score_all, "0");
    info.userName = "游客游客" + std::to_string(info.userId);
    info.score_all = "1200";
    info.Save();
    const UserInfo back = UserInfo::Load();
    EXPECT_EQ(back.userName, "游客" + std::to_string(info.userId));
    EXPECT_EQ(back.score_all, "1200");
    EXPECT_EQ(Settings::GetInt(Keys::PlayerIniHighScr), 1200);

    // Repeated guest prefixes shrink to one and a single one stays. A name of blanks is replaced
    // by the prefix plus the user id, here 42.
    const struct {
        std::string given;
        std::string saved;
    } names[] = {
        {"Tom", "Tom"}, {"游客Tom", "游客Tom"}, {"游客游客游客7", "游客7"}, {"  ", "游客42"}};
    for (const auto& n : names)
        EXPECT_EQ(UserInfo::SavedName(n.given, 42), n.saved) << n.given;
}

TEST_F(PersistedStateTest, SkinLoanLastsOneHourAndExpiresOnce) {
    engine::ManualClock clock(Clock::Make(2026, 3, 1, 10, 0, 0));
    LocalDataMgr& mgr = *LocalDataMgr::Instance();
    mgr.SetVideoSkinTime("Ninja");
    EXPECT_FLOAT_EQ(mgr.GetVideoSkinTime("Ninja"), 3600.0f);
    EXPECT_EQ(Settings::GetString(Keys::LimitSkin("Ninja")), "2026-03-01 11:00:00");

    // The loan ends 3600 seconds after 10:00:00. One second before that the check is still false;
    // CheckVideoSkin returns true for an expired loan, and clearing the deadline makes it false
    // again, the same as for a skin never loaned.
    clock.Set(Clock::Make(2026, 3, 1, 10, 59, 59));
    EXPECT_FALSE(mgr.CheckVideoSkin("Ninja"));
    EXPECT_FLOAT_EQ(mgr.GetVideoSkinTime("Ninja"), 1.0f);
    clock.Set(Clock::Make(2026, 3, 1, 11, 0, 1));
    EXPECT_TRUE(mgr.CheckVideoSkin("Ninja"));
    EXPECT_FLOAT_EQ(mgr.GetVideoSkinTime("Ninja"), 0.0f);
    mgr.SetVideoSkinDeadline("Ninja", "");  // what the screens do on expiry
    EXPECT_FALSE(mgr.CheckVideoSkin("Ninja"));
    EXPECT_FLOAT_EQ(mgr.GetVideoSkinTime("Pumpkin"), 0.0f);  // never loaned
    EXPECT_FALSE(mgr.CheckVideoSkin("Pumpkin"));
}

TEST_F(PersistedStateTest, UnreadableDeadlineEndsTheLoan) {
    LocalDataMgr& mgr = *LocalDataMgr::Instance();
    mgr.SetVideoSkinDeadline("Hb", "next tuesday");
    // A deadline that cannot be parsed counts as expired, so a loan with bad text ends rather than
    // running on.
    EXPECT_TRUE(mgr.CheckVideoSkin("Hb"));
    EXPECT_TRUE(world.Log().Contains("cannot be read", spdlog::level::err));
}

TEST_F(PersistedStateTest, FreeSpinComesBackAfterMidnight) {
    engine::ManualClock clock(Clock::Make(2026, 1, 5, 23, 59, 0));
    EXPECT_EQ(LocalDataMgr::ComputeLotteryFrequency(), 1);  // never spun
    LocalDataMgr::Instance()->SetLotteryDateTime();
    EXPECT_EQ(Settings::GetInt(Keys::Year), 2026);
    EXPECT_EQ(Settings::GetInt(Keys::Month), 1);
    EXPECT_EQ(Settings::GetInt(Keys::Day), 5);
    // The free spin follows the calendar date, not a span of 24 hours: a spin at 23:59:00 is
    // renewed 60 seconds later, when the date turns to January 6.
    clock.Advance(std::chrono::seconds(59));
    EXPECT_EQ(LocalDataMgr::ComputeLotteryFrequency(), 0);  // 23:59:59, same day
    clock.Advance(std::chrono::seconds(1));
    EXPECT_EQ(LocalDataMgr::ComputeLotteryFrequency(), 1);
}
