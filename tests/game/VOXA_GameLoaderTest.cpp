// Start-up of the game scene: what it writes to the store and what it leaves running.
#include <gtest/gtest.h>

#include <chrono>

#include "data/SettingsKeys.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/settings/Settings.h"
#include "framework/LogicMsgNames.h"
#include "framework/VOXA_MsgDispatcher.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "tests/game/GameFlowWorld.h"

using engine::Settings;
namespace Keys = SettingsKeys;
using GameState = VOXA_GameController::GameState;

TEST(VOXA_GameLoaderTest, AFirstStartWritesTheFirstRunValues) {
    voxa::test::GameFlowWorld game;
    ASSERT_TRUE(game.StartGame());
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
}

// The free spin of the day is taken when the stored spin date is today.
TEST(VOXA_GameLoaderTest, TheFreeSpinFlagFollowsTheStoredSpinDate) {
    struct Case {
        int day;
        int flag;
    };
    for (const Case c : {Case{25, 0}, Case{24, 1}}) {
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
    EXPECT_EQ(VOXA_MsgDispatcher::HandlerCount(LogicMsgNames::SetBgm), 1u);
    EXPECT_EQ(VOXA_MsgDispatcher::HandlerCount(LogicMsgNames::SetSound), 1u);
    EXPECT_TRUE(game.World().Log().Contains("Current Resolution: 1080x2248"));
}
