// How a run ends: the revive offer and its two ways of paying, the fail screen, the finish with
// the next level (and the rating offer before it), the story's celebration and result.
#include <string>

#include "data/DataSetter.h"
#include "engine/pool/SpawnPool.h"
#include "engine/pool/SpawnPools.h"
#include "platform/DesktopSdkView.h"
#include "tests/player/BallShaftTest.h"
#include "ui/WinUI.h"

namespace {

using namespace voxa::test;
using AndroidInvoke::DesktopFullScreenAd;

// The win screen shows this long before the next level.
constexpr double kNextLevelSec = 3.8;

class RunEndTest : public BallShaftTest {
protected:
    void SetUp() override {
        BallShaftTest::SetUp();
        if (HasFatalFailure()) return;
        resources = VOXA_ResourcesManager::Instance();
        ASSERT_NE(resources, nullptr);
        const DataSetter* tuning = DataSetter::Instance();
        ASSERT_NE(tuning, nullptr);
        prizes = tuning->diamond_RevivePrizes;
        ASSERT_EQ(prizes.size(), 2u) << "the game scene's revive prizes";
    }

    static bool Shown(const engine::Ref<engine::SceneObject>& screen) {
        return screen && screen->ActiveSelf();
    }
    double TimeScale() { return game.World().Time().timeScale; }
    static int Diamonds() { return engine::Settings::GetInt(SettingsKeys::DiamondNum); }
    DesktopFullScreenAd FullScreenAd() { return game.Sdk().View().fullScreenAd; }

    // A deadly carpet across the ball's path, standing on the shaft's bottom ground.
    void PlaceCarpet() {
        engine::SceneObject* carpet =
            LevelPools::Spawn(LevelPools::kGroundObjs, "Obstacle_Carpet_30", shaft->GetTransform());
        ASSERT_NE(carpet, nullptr);
        carpet->GetTransform().SetPosition({0.0f, groundY, 0.0f});
        carpet->GetTransform().SetEulerAngles({0.0f, -15.0f, 0.0f});
    }

    // A game in `mode` whose ball falls onto a deadly carpet; a story is past its opening.
    void StartDeadlyShaft(GameMode mode) {
        ASSERT_NO_FATAL_FAILURE(StartShaft(mode, 0));
        if (mode == GameMode::Story) controller->OnPlayGame();
        ASSERT_NO_FATAL_FAILURE(PlaceCarpet());
    }

    // Runs frames until the state is `state`; false when it is not within `seconds`.
    bool RunUntil(GameState state, double seconds = 2.0) {
        for (double t = 0.0; t < seconds; t += TestWorld::kFrameSec) {
            if (controller->CurGameState() == state) return true;
            game.World().Step();
        }
        return controller->CurGameState() == state;
    }

    // A Level game at `level` that falls onto the finish; returns once it is over.
    void FinishLevel(int level) {
        ASSERT_NO_FATAL_FAILURE(StartShaft(GameMode::Level, 2, 20.0f, level, "ground_End_Normal"));
        ASSERT_TRUE(RunUntil(GameState::End));
        ASSERT_TRUE(ball->IsLevelPass());
    }

    // The win screen's component; the layout may not carry one, then the test adds it.
    WinUI& WinScreen() {
        auto* win = resources->winUIGO->GetComponent<WinUI>();
        return win ? *win : resources->winUIGO->AddComponent<WinUI>();
    }

    int LogLinesWith(const std::string& fragment) {
        int count = 0;
        for (const engine::LogLine& line : game.World().Log().Lines())
            count += line.text.find(fragment) != std::string::npos;
        return count;
    }

    VOXA_ResourcesManager* resources = nullptr;
    std::vector<int> prizes;
};

TEST_F(RunEndTest, TwoRevivesAreOfferedAtTheirPricesAndTheThirdDeathFails) {
    game.Sdk().SetVideoReady(false);
    engine::Settings::SetInt(SettingsKeys::DiamondNum, 500);
    ASSERT_NO_FATAL_FAILURE(StartDeadlyShaft(GameMode::Level));
    ASSERT_TRUE(RunUntil(GameState::Pause));
    EXPECT_EQ(ball->currentRevivePrize, prizes[0]);
    EXPECT_EQ(ball->currentReviveTimes, 1);
    EXPECT_EQ(TimeScale(), 0.0);
    EXPECT_TRUE(game.World().Log().Contains("Revive checked, is able to revive!"));
    ball->Revive();
    ASSERT_EQ(controller->CurGameState(), GameState::Playing);

    ball->CheckRevive();
    EXPECT_EQ(controller->CurGameState(), GameState::Pause);
    EXPECT_EQ(ball->currentRevivePrize, prizes[1]);
    EXPECT_EQ(ball->currentReviveTimes, 0);
    ball->Revive();
    EXPECT_EQ(Diamonds(), 500 - prizes[0] - prizes[1]);

    game.World().Log().Clear();
    ball->CheckRevive();
    EXPECT_EQ(controller->CurGameState(), GameState::End);
    EXPECT_TRUE(Shown(resources->failUIGO));
    EXPECT_FALSE(Shown(resources->levelItemsGO));
    EXPECT_TRUE(
        game.World().Log().Contains("Revive checked, can't revive, ran out of reviveTimes."));
    EXPECT_EQ(Diamonds(), 500 - prizes[0] - prizes[1]);
    EXPECT_TRUE(ball->playerRigibody->IsKinematic());
    EXPECT_EQ(game.UnexpectedErrors(), 0);
}

// Fewer diamonds than the price and no video: no offer, the result at once. A ready video alone
// is enough for the offer.
TEST_F(RunEndTest, ADeathThatCannotBePaidForEndsTheRunAtOnce) {
    struct Case {
        GameMode mode;
        bool videoReady;
        GameState after;
        bool failScreen;
        bool winScreen;  // the story's result
    };
    const Case cases[] = {
        {GameMode::Level, false, GameState::End, true, false},
        {GameMode::Infinite, false, GameState::End, true, false},
        {GameMode::Story, false, GameState::End, false, true},
        {GameMode::Level, true, GameState::Pause, false, false},
        {GameMode::Story, true, GameState::Pause, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.mode).value_or("?")) + (c.videoReady ? " video" : ""));
        game.Sdk().SetVideoReady(c.videoReady);
        engine::Settings::SetInt(SettingsKeys::DiamondNum, prizes[0] - 1);
        game.World().Log().Clear();
        ASSERT_NO_FATAL_FAILURE(StartDeadlyShaft(c.mode));
        // The very frame of the contact decides.
        bool decided = false;
        for (int i = 0; i < 120 && !decided; ++i) {
            game.World().Step();
            decided = controller->CurGameState() != GameState::Playing;
        }
        ASSERT_TRUE(decided);
        EXPECT_EQ(controller->CurGameState(), c.after);
        EXPECT_EQ(Shown(resources->failUIGO), c.failScreen);
        EXPECT_EQ(Shown(resources->winUIGO), c.winScreen);
        EXPECT_EQ(Diamonds(), prizes[0] - 1);
        if (c.mode != GameMode::Story && c.after == GameState::End) {
            EXPECT_TRUE(game.World().Log().Contains(
                "Revive checked, can't revive, insufficient Diamonds."));
        }
        if (c.mode == GameMode::Infinite) {
            // The endless clock is handed over and starts again; the multiplier is back at 1.
            EXPECT_GT(global->PlayerIniTime, 0.0f);
            EXPECT_EQ(ball->gameTime, 0.0f);
            EXPECT_EQ(data->CurrentIniComboCount, 1);
            EXPECT_EQ(data->CurrentIniBlockCount, 0);
        }
        if (c.mode == GameMode::Story && c.after == GameState::End) {
            EXPECT_FALSE(ball->IsLevelPass());
            EXPECT_EQ(LastClip(Source::BgMusic), "GameFailStory");
            EXPECT_EQ(FullScreenAd(), DesktopFullScreenAd::Interstitial);
        }
        resources->failUIGO->SetActive(false);
        resources->winUIGO->SetActive(false);
    }
}

TEST_F(RunEndTest, ADiamondReviveTakesThePriceLiftsTheBallAndLetsItThroughTheObstacle) {
    game.Sdk().SetVideoReady(false);
    engine::Settings::SetInt(SettingsKeys::DiamondNum, prizes[0] + 7);
    ASSERT_NO_FATAL_FAILURE(StartDeadlyShaft(GameMode::Level));
    ASSERT_TRUE(RunUntil(GameState::Pause));
    const float diedAt = BallY();
    ball->Revive();
    EXPECT_EQ(Diamonds(), 7);
    EXPECT_FLOAT_EQ(BallY(), diedAt + 16.4f);
    EXPECT_TRUE(global->IsPlayerInvincible);
    EXPECT_EQ(controller->CurGameState(), GameState::Playing);
    EXPECT_EQ(TimeScale(), 1.0);
    // It falls back through the carpet that killed it and lands.
    game.World().RunFor(0.4);
    EXPECT_EQ(controller->CurGameState(), GameState::Playing);
    EXPECT_EQ(ball->currentReviveTimes, 1);
}

// An offer made only because a video was ready cannot be paid in diamonds: a toast, and the
// game stays paused. The video revive costs nothing.
TEST_F(RunEndTest, ADiamondReviveWithoutTheDiamondsOnlySaysSoAndTheVideoReviveIsFree) {
    engine::Settings::SetInt(SettingsKeys::DiamondNum, prizes[0] - 1);
    ASSERT_NO_FATAL_FAILURE(StartDeadlyShaft(GameMode::Level));
    ASSERT_TRUE(RunUntil(GameState::Pause));
    const float diedAt = BallY();
    ball->Revive();
    EXPECT_EQ(controller->CurGameState(), GameState::Pause);
    EXPECT_EQ(TimeScale(), 0.0);
    EXPECT_EQ(Diamonds(), prizes[0] - 1);
    game.World().Step();
    const auto toasts = game.Sdk().View().toasts;
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "钻石不足");
    ball->VideoRevive();
    EXPECT_EQ(controller->CurGameState(), GameState::Playing);
    EXPECT_EQ(Diamonds(), prizes[0] - 1);
    EXPECT_FLOAT_EQ(BallY(), diedAt + 16.4f);
    EXPECT_TRUE(global->IsPlayerInvincible);
}

// A new player's first pass with a video ready: the rating offer, and the next level only once
// it is closed. Otherwise the next level comes 3.8 s after the finish, with an interstitial for
// a player who has been past level 1.
TEST_F(RunEndTest, TheNextLevelComesAfterTheFinishOrAfterTheRatingOffer) {
    struct Case {
        const char* name;
        int level;
        bool videoReady;
        bool ownsOfferedSkin;
        const char* log;
        bool interstitial;
        bool offer;
    };
    const Case cases[] = {
        {"first pass", 1, true, false, "Comment Tip enabled.", false, true},
        {"level 3", 3, true, false, "level_win Ad invoked.", true, false},
        {"no video", 1, false, false, "All conditions not matched!", false, false},
        {"skin owned", 1, true, true, "User has unlocked Minions but the data are not recorded.",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.Sdk().SetVideoReady(c.videoReady);
        engine::Settings::SetInt(SettingsKeys::SkinUnlockShow("Minions"), c.ownsOfferedSkin);
        // An owned skin was announced when it came.
        engine::Settings::SetInt(SettingsKeys::SkinUnlockHasShown("Minions"), c.ownsOfferedSkin);
        WinUI& win = WinScreen();
        win.IsCommentTipClosed = false;
        ASSERT_NO_FATAL_FAILURE(FinishLevel(c.level));
        EXPECT_TRUE(Shown(resources->winUIGO));
        EXPECT_FALSE(Shown(resources->levelItemsGO));
        game.World().Log().Clear();
        // Frames of game time from the finish until the next level plays.
        int frames = 0;
        while (controller->CurGameState() != GameState::Playing && frames < 600) {
            game.World().Step();
            ++frames;
            if (c.offer && frames == 540) win.IsCommentTipClosed = true;  // the player answers
        }
        ASSERT_EQ(controller->CurGameState(), GameState::Playing);
        EXPECT_TRUE(game.World().Log().Contains(c.log));
        EXPECT_EQ(game.World().Log().Contains("level_win Ad invoked."), c.interstitial);
        EXPECT_EQ(FullScreenAd() == DesktopFullScreenAd::Interstitial, c.interstitial);
        if (c.offer) {
            EXPECT_EQ(frames, 541);
            EXPECT_TRUE(game.World().Log().Contains("Comment Tip disabled."));
        } else {
            EXPECT_NEAR(frames * TestWorld::kFrameSec, kNextLevelSec, 1.5 * TestWorld::kFrameSec);
        }
        EXPECT_EQ(data->CurrentLevelID(), c.level + 1);
        EXPECT_EQ(engine::Settings::GetInt(SettingsKeys::HighestLevel), c.level + 1);
        EXPECT_FALSE(Shown(resources->winUIGO));
        EXPECT_TRUE(Shown(resources->levelUIGO));
        EXPECT_FALSE(ball->IsLevelPass());
        EXPECT_EQ(
            LogLinesWith("HighestLevel = " + std::to_string(c.level) + " UserInfo's score = "), 1);
    }
}

TEST_F(RunEndTest, ASecondFinishContactStartsNoSecondNextLevel) {
    ASSERT_NO_FATAL_FAILURE(FinishLevel(3));
    // Back in play on the finish, the ball meets it once more.
    controller->SetCurGameState(GameState::Playing);
    ball->GetTransform().Translate({0.0f, 6.0f, 0.0f});
    ASSERT_TRUE(RunUntil(GameState::End, 1.0));
    game.World().RunFor(kNextLevelSec + 1.0);
    EXPECT_EQ(LogLinesWith("StartNextLevel Coroutine"), 1);
    EXPECT_EQ(data->CurrentLevelID(), 4);
}

// The win screen's restart starts the same level over; the pending next level does not replace
// it a few seconds later.
TEST_F(RunEndTest, AGameStartedOverDuringTheWaitIsNotReplacedByTheNextLevel) {
    ASSERT_NO_FATAL_FAILURE(FinishLevel(3));
    game.World().RunFor(1.0);
    controller->OnRestartGame();
    game.World().RunFor(kNextLevelSec);
    EXPECT_EQ(data->CurrentLevelID(), 3);
    EXPECT_FALSE(game.World().Log().Contains("StartNextLevel Coroutine"));
}

class StoryEndTest : public RunEndTest {
protected:
    void FinishStory() {
        ASSERT_NO_FATAL_FAILURE(StartShaft(GameMode::Story, 2, 20.0f, 1, "ground_End_Normal"));
        controller->OnPlayGame();
        ASSERT_TRUE(RunUntil(GameState::End));
        fireworks = ball->currentLevelPassBgEffect;
        celebration = ball->playerCelebrateAnim;
    }

    bool EffectShowing(const engine::Ref<engine::Transform>& effect) {
        engine::SpawnPool* pool = engine::SpawnPools::Find(LevelPools::kParticles);
        return effect && pool && pool->IsSpawned(effect->Owner()) &&
               effect->Owner().ActiveInHierarchy();
    }

    engine::Ref<engine::Transform> fireworks;
    engine::Ref<engine::Transform> celebration;
};

TEST_F(StoryEndTest, TheFinishCelebratesAndTheResultFollowsThreeSecondsLaterWithTheAward) {
    engine::Settings::SetInt(SettingsKeys::DiamondNum, 5);
    ASSERT_NO_FATAL_FAILURE(FinishStory());
    EXPECT_TRUE(ball->IsLevelPass());
    EXPECT_TRUE(game.World().Log().Contains("Story Mode passed!"));
    EXPECT_TRUE(EffectShowing(fireworks));
    EXPECT_TRUE(EffectShowing(celebration));
    EXPECT_EQ(fireworks->Position(), glm::vec3(0.0f, 0.0f, 90.0f));
    EXPECT_TRUE(ball->levelPassEffect && ball->levelPassEffect->ActiveSelf());
    EXPECT_FALSE(ball->playerRenderer->IsEnabled());
    EXPECT_EQ(LastClip(Source::SFX_Effects_1), "GameWinStory_1");
    const float remainAtFinish = global->PlayerRemainTime;

    game.World().RunFor(2.9);
    EXPECT_FALSE(Shown(resources->winUIGO));
    EXPECT_EQ(Diamonds(), 5);
    game.World().RunFor(0.2);
    EXPECT_TRUE(Shown(resources->winUIGO));
    EXPECT_FALSE(Shown(resources->levelItemsGO));
    EXPECT_EQ(Diamonds(), 15);
    EXPECT_EQ(ball->CurrentCollectedDiamond, 10);
    EXPECT_EQ(controller->CurGameState(), GameState::End);
    EXPECT_EQ(FullScreenAd(), DesktopFullScreenAd::Interstitial);
    EXPECT_EQ(LastClip(Source::SFX_Effects_2), "GameWinStory_0");
    // The countdown stopped at the finish.
    EXPECT_EQ(global->PlayerRemainTime, remainAtFinish);
}

TEST_F(StoryEndTest, LeavingForTheMenuOrStartingOverTakesTheCelebrationAway) {
    for (const bool toMenu : {true, false}) {
        SCOPED_TRACE(toMenu ? "menu" : "restart");
        ASSERT_NO_FATAL_FAILURE(FinishStory());
        game.World().RunFor(3.5);  // the story result shows
        ASSERT_TRUE(EffectShowing(fireworks) && EffectShowing(celebration));
        if (toMenu) {
            controller->OnNormal();
        } else {
            controller->OnRestartGame();
        }
        game.World().Step(2);
        EXPECT_FALSE(EffectShowing(fireworks));
        EXPECT_FALSE(EffectShowing(celebration));
        if (!toMenu) {
            EXPECT_FALSE(ball->levelPassEffect->ActiveSelf());
        }
        EXPECT_EQ(game.UnexpectedErrors(), 0);
    }
}

}  // namespace
