// Start-up of the game scene: what it writes to the store and what it leaves running.
#include <gtest/gtest.h>

#include <chrono>

#include "data/SettingsKeys.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/settings/Settings.h"
#include "framework/LogicMsgNames.h"
#include "framework/VOXA_MsgDispatcher.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "presentation/VOXA_SoundManager.h"
#include "tests/game/GameFlowWorld.h"

using engine::Settings;
namespace Keys = SettingsKeys;
using GameState = VOXA_GameController::GameState;
using Source = VOXA_SoundManager::AudioSourceType;

// Nothing is stored before the start here, so each value read below was put there by start-up or
// is the default for a key with no value.
TEST(VOXA_GameLoaderTest, AFirstStartWritesTheFirstRunValues) {
    voxa::test::GameFlowWorld game;
    ASSERT_TRUE(game.StartGame());
    // The test does not fix the id, so it checks the range of four-digit numbers and then builds
    // the expected name from the same number: an id of 4321 must go with 游客4321.
    const int n = Settings::GetInt(Keys::UserId);
    EXPECT_GE(n, 1000);
    EXPECT_LE(n, 9999);
    EXPECT_EQ(Settings::GetString(Keys::UserName), "游客" + std::to_string(n));
    EXPECT_EQ(Settings::GetInt(Keys::DiamondNum), 0);
    EXPECT_EQ(Settings::GetInt(Keys::SignNum), 0);
    EXPECT_EQ(Settings::GetString(Keys::SignDate), "0");
    EXPECT_FLOAT_EQ(Settings::GetFloat(Keys::Music), 1.0f);
    EXPECT_FLOAT_EQ(Settings::GetFloat(Keys::Sound), 1.0f);
    EXPECT_EQ(Settings::GetInt(Keys::StoryMissionDisplayed), 0);
    EXPECT_EQ(Settings::GetInt(Keys::LotteryFrequency), 1);
    EXPECT_EQ(Settings::GetInt(Keys::PlayerIniHighScr), 0);
}

TEST(VOXA_GameLoaderTest, ALaterStartKeepsThePlayerAndTheVolumes) {
    voxa::test::GameFlowWorld game;
    // The stored values have to be in place before StartGame, because start-up decides from them
    // whether to write first-run values. This helper supplies the name and the id 4321 that are
    // expected below.
    voxa::test::GameFlowWorld::StoreReturningPlayer();
    Settings::SetInt(Keys::DiamondNum, 85);
    Settings::SetFloat(Keys::Music, 0.3f);
    Settings::SetFloat(Keys::Sound, 0.6f);
    Settings::SetInt(Keys::SignNum, 4);
    Settings::SetString(Keys::SignDate, "2026-12-24");
    ASSERT_TRUE(game.StartGame());
    EXPECT_EQ(Settings::GetString(Keys::UserName), "游客4321");
    EXPECT_EQ(Settings::GetInt(Keys::UserId), 4321);
    EXPECT_EQ(Settings::GetInt(Keys::DiamondNum), 85);
    EXPECT_FLOAT_EQ(Settings::GetFloat(Keys::Music), 0.3f);
    EXPECT_FLOAT_EQ(Settings::GetFloat(Keys::Sound), 0.6f);
    EXPECT_EQ(Settings::GetInt(Keys::SignNum), 4);
    EXPECT_EQ(Settings::GetString(Keys::SignDate), "2026-12-24");
    // The stored volumes reach the sources: the music's (once the menu's music has faded in)
    // and every effect's.
    VOXA_SoundManager* sound = VOXA_SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // Two fade lengths and a small margin let the change of music finish. Read earlier, the volume
    // could still be on its way to 0.3.
    game.World().RunFor(2 * VOXA_SoundManager::kFadeSec + 0.2);
    EXPECT_FLOAT_EQ(sound->Source(Source::BgMusic)->Volume(), 0.3f);
    for (Source effects :
         {Source::SFX_Player, Source::SFX_Grounds, Source::SFX_Effects_1, Source::SFX_Effects_2})
        EXPECT_FLOAT_EQ(sound->Source(effects)->Volume(), 0.6f);
}

// The settings screen sends its slider's value; the sources follow at once, and a value that
// is no number changes nothing.
TEST(VOXA_GameLoaderTest, TheVolumeMessagesSetTheSourcesAtOnce) {
    voxa::test::GameFlowWorld game;
    ASSERT_TRUE(game.StartGame());
    VOXA_SoundManager* sound = VOXA_SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // No world step comes between the messages and the checks, so the handlers must have run
    // inside SendLogicMsg itself.
    VOXA_MsgDispatcher::SendLogicMsg(nullptr, LogicMsgNames::SetBgm, MsgParams{MsgValue{0.25f}});
    VOXA_MsgDispatcher::SendLogicMsg(nullptr, LogicMsgNames::SetSound, MsgParams{MsgValue{0.5f}});
    EXPECT_FLOAT_EQ(sound->Source(Source::BgMusic)->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(sound->Source(Source::SFX_Player)->Volume(), 0.5f);
    // The parameter holds a string where a number is expected. The 0.25 set just before must stay,
    // and the log must say why.
    VOXA_MsgDispatcher::SendLogicMsg(nullptr, LogicMsgNames::SetBgm,
                                     MsgParams{MsgValue{std::string("loud")}});
    EXPECT_FLOAT_EQ(sound->Source(Source::BgMusic)->Volume(), 0.25f);
    EXPECT_TRUE(game.World().Log().Contains("A music volume that is not a number is ignored"));
}

// The free spin of the day is taken when the stored spin date is today.
TEST(VOXA_GameLoaderTest, TheFreeSpinFlagFollowsTheStoredSpinDate) {
    struct Case {
        int day;
        int flag;
    };
    // The clock stands at 25 December 2026. A stored day of 25 is today, so the flag is 0 and the
    // spin is taken; a stored 24 is yesterday, so the flag is 1. Year and month match in both
    // cases, which leaves the day alone to decide.
    for (const Case c : {Case{25, 0}, Case{24, 1}}) {
        // The clock is made before the world, so it is already set when start-up reads the date,
        // and it outlives the world because locals are destroyed in reverse order. Each case gets
        // a new clock and a new world.
        engine::ManualClock clock(engine::Clock::Make(2026, 12, 25, 9, 30));
        voxa::test::GameFlowWorld game;
        Settings::SetInt(Keys::Year, 2026);
        Settings::SetInt(Keys::Month, 12);
        Settings::SetInt(Keys::Day, c.day);
        ASSERT_TRUE(game.StartGame());
        EXPECT_EQ(Settings::GetInt(Keys::LotteryFrequency), c.flag) << "stored day " << c.day;
    }
}

TEST(VOXA_GameLoaderTest, StartUpLeavesTheMenuStateAndListensForVolumes) {
    voxa::test::GameFlowWorld game;
    // A rate of 30 is set first, so the 60 found below can only have been set during start-up.
    game.World().Engine().SetTargetFrameRate(30);
    ASSERT_TRUE(game.StartGame());
    auto* controller = VOXA_GameController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->CurGameState(), GameState::Normal);
    EXPECT_EQ(controller->CurrentGameMode, VOXA_GameController::GameMode::Level);
    EXPECT_EQ(game.World().Time().timeScale, 1.0);
    EXPECT_FALSE(VOXA_GlobalManager::Instance()->playerGO);
    EXPECT_EQ(game.World().Engine().TargetFrameRate(), 60);
    EXPECT_TRUE(game.World().Engine().RunInBackground());
    // Exactly one handler per message is expected: none would leave the settings screen without
    // effect, and a second would handle each message twice.
    EXPECT_EQ(VOXA_MsgDispatcher::HandlerCount(LogicMsgNames::SetBgm), 1u);
    EXPECT_EQ(VOXA_MsgDispatcher::HandlerCount(LogicMsgNames::SetSound), 1u);
    EXPECT_TRUE(game.World().Log().Contains("Current Resolution: 1080x2248"));
}
