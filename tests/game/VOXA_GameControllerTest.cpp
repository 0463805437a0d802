// The controller's states and time scales, reached through the started game scene.
#include <gtest/gtest.h>

#include "data/VOXA_DataManager.h"
#include "engine/core/Engine.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "platform/DesktopSdkHost.h"
#include "tests/game/GameFlowWorld.h"

using AndroidInvoke::DesktopBanner;
using GameMode = VOXA_GameController::GameMode;
using GameState = VOXA_GameController::GameState;

namespace {

// Each value stands for one controller call, so a table of steps can hold transitions as plain
// data and one loop can run them.
enum class Transition { Restart, Pause, Resume, CutScene, Play, End, Normal };

// Every case returns from the switch and there is no default, so a compiler that warns about
// unhandled enumerators can point out a new Transition that has no call here.
void Apply(Transition transition, VOXA_GameController& controller) {
    switch (transition) {
        case Transition::Restart:
            return controller.OnRestartGame();
        case Transition::Pause:
            return controller.OnPauseGame();
        case Transition::Resume:
            return controller.OnResumeGame();
        case Transition::CutScene:
            return controller.OnCutScene();
        case Transition::Play:
            return controller.OnPlayGame();
        case Transition::End:
            return controller.OnGameEnd();
        case Transition::Normal:
            return controller.OnNormal();
    }
}

}  // namespace

class VOXA_GameControllerTest : public ::testing::Test {
protected:
    // The scene has to be started before the three instances are fetched. The ASSERT checks are
    // fatal, so a failed start skips the test body, which would otherwise use null pointers.
    void SetUp() override {
        ASSERT_TRUE(game.StartGame());
        controller = VOXA_GameController::Instance();
        global = VOXA_GlobalManager::Instance();
        data = VOXA_DataManager::Instance();
        ASSERT_TRUE(controller && global && data);
    }

    double TimeScale() { return game.World().Time().timeScale; }
    // Pending SDK answers are delivered before the view is taken. The view is returned by value,
    // so it is a snapshot: a test calls this again after each change it wants to see.
    AndroidInvoke::DesktopSdkView Sdk() {
        game.Sdk().FlushAnswers();
        return game.Sdk().View();
    }

    // The world is declared first and so destroyed last. The three pointers below only borrow
    // objects and never delete them.
    voxa::test::GameFlowWorld game;
    VOXA_GameController* controller = nullptr;
    VOXA_GlobalManager* global = nullptr;
    VOXA_DataManager* data = nullptr;
};

TEST_F(VOXA_GameControllerTest, ALevelStartsPlayingWithFreshCountersAndTheNativeBanner) {
    // Every value is first set to something a fresh level must not have, so each expectation below
    // can pass only if the restart wrote that field.
    data->CurrentComboBlockCount = 4;
    data->CurrentBlockCount = 9;
    data->CurrentIniBlockCount = 3;
    data->CurrentIniComboCount = 5;
    global->IsCameraFollowing = false;
    global->IsPlayerInvincible = true;
    game.World().Time().timeScale = 0.0;
    controller->OnRestartGame();
    EXPECT_EQ(controller->CurGameState(), GameState::Playing);
    EXPECT_EQ(TimeScale(), 1.0);
    EXPECT_TRUE(global->IsCameraFollowing);
    EXPECT_FALSE(global->IsPlayerInvincible);
    EXPECT_EQ(data->CurrentComboBlockCount, 0);
    EXPECT_EQ(data->CurrentBlockCount, 0);
    EXPECT_EQ(data->CurrentIniBlockCount, 0);
    // The endless combo count goes back to 1, unlike the other three counters, which go back to 0.
    EXPECT_EQ(data->CurrentIniComboCount, 1);
    EXPECT_EQ(data->CurrentPlayerBall, "PlayerBall_01");
    const auto sdk = Sdk();
    EXPECT_EQ(sdk.banner, DesktopBanner::Native);
    EXPECT_EQ(sdk.nativeBannerHeight, 100);
}

TEST_F(VOXA_GameControllerTest, EveryTransitionSetsItsStateAndTimeScale) {
    struct Step {
        const char* name;
        Transition transition;
        GameState state;
        double timeScale;  // negative: left as it was
    };
    // The order of the rows matters, because each step starts from the state the one before it
    // left. The two rows with -1.0 show this: the first end follows a pause and keeps 0.0, the
    // second follows a restart and keeps 1.0.
    const Step steps[] = {
        {"restart", Transition::Restart, GameState::Playing, 1.0},
        {"pause", Transition::Pause, GameState::Pause, 0.0},
        {"restart while paused", Transition::Restart, GameState::Playing, 1.0},
        {"pause", Transition::Pause, GameState::Pause, 0.0},
        {"resume", Transition::Resume, GameState::Playing, 1.0},
        {"cut scene", Transition::CutScene, GameState::CutScene, 1.0},
        {"play", Transition::Play, GameState::Playing, 1.0},
        {"pause (revive offer)", Transition::Pause, GameState::Pause, 0.0},
        {"end after a declined revive", Transition::End, GameState::End, -1.0},
        {"close", Transition::Normal, GameState::Normal, 1.0},
        {"close again", Transition::Normal, GameState::Normal, 1.0},
        {"restart", Transition::Restart, GameState::Playing, 1.0},
        {"finish", Transition::End, GameState::End, -1.0},
    };
    for (const Step& step : steps) {
        // The scale is read before the transition, because a row with a negative value is compared
        // with what was in force just before it.
        const double before = TimeScale();
        Apply(step.transition, *controller);
        // One pass of the world runs before the checks, so the state and the scale must hold
        // through a frame and not only on return from the call.
        game.World().Step();
        EXPECT_EQ(controller->CurGameState(), step.state) << step.name;
        EXPECT_EQ(TimeScale(), step.timeScale < 0 ? before : step.timeScale) << step.name;
    }
    // A declined revive ends the game paused; a finish ends it running.
    controller->OnPauseGame();
    controller->OnGameEnd();
    EXPECT_EQ(TimeScale(), 0.0);
}

TEST_F(VOXA_GameControllerTest, TheMenuStateStopsFollowingAndClosesTheBanner) {
    // The restart turns following on and brings up the native banner, so that OnNormal has
    // something to undo.
    controller->OnRestartGame();
    global->IsPlayerInvincible = true;
    controller->OnNormal();
    EXPECT_FALSE(global->IsCameraFollowing);
    EXPECT_FALSE(global->IsPlayerInvincible);
    EXPECT_EQ(Sdk().banner, DesktopBanner::None);
    // OnNormal has just cleared this flag. Without setting it again, the last expectation would
    // pass even if OnGameEnd did nothing.
    global->IsCameraFollowing = true;
    controller->OnGameEnd();
    EXPECT_FALSE(global->IsCameraFollowing);
}

TEST_F(VOXA_GameControllerTest, AStoryStartsInItsOpeningCutSceneAndPlaysWhenItEnds) {
    // A level run comes first to put the native banner up. Only then does the later None show that
    // the story start closed it.
    controller->CurrentGameMode = GameMode::Level;
    controller->OnRestartGame();
    ASSERT_EQ(Sdk().banner, DesktopBanner::Native);
    // The flag is set as if an earlier story had joined the balls; the new story has to clear it.
    global->IsCombined = true;
    controller->CurrentGameMode = GameMode::Story;
    controller->OnRestartGame();
    EXPECT_EQ(controller->CurGameState(), GameState::CutScene);
    EXPECT_EQ(data->CurrentPlayerBall, "PlayerBall_Story");
    EXPECT_FALSE(global->IsCombined);
    EXPECT_EQ(Sdk().banner, DesktopBanner::None);
    EXPECT_TRUE(game.World().Log().Contains("Playing CutScene."));

    // The opening waits in its cut scene, the countdown held, until play begins.
    game.World().RunFor(2.0);
    EXPECT_EQ(controller->CurGameState(), GameState::CutScene);
    EXPECT_FALSE(global->IsCountDown);
    // Leaving the CutScene state is what releases the waiting opening. The two passes after it
    // give the sequence time to notice the change, log its end, start the countdown and bring the
    // banner back.
    controller->OnPlayGame();
    game.World().Step(2);
    EXPECT_TRUE(global->IsCountDown);
    EXPECT_TRUE(game.World().Log().Contains("CutScene finished playing."));
    EXPECT_EQ(Sdk().banner, DesktopBanner::Native);
}

// The endless mode starts under the native banner as a level does, whatever the run before it
// closed.
TEST_F(VOXA_GameControllerTest, AnEndlessRunStartsUnderTheNativeBanner) {
    // A story start leaves the SDK without a banner, which is the starting point the endless run
    // has to recover from.
    controller->CurrentGameMode = GameMode::Story;
    controller->OnRestartGame();
    ASSERT_EQ(Sdk().banner, DesktopBanner::None);
    controller->CurrentGameMode = GameMode::Infinite;
    controller->OnRestartGame();
    EXPECT_EQ(controller->CurGameState(), GameState::Playing);
    const auto sdk = Sdk();
    EXPECT_EQ(sdk.banner, DesktopBanner::Native);
    EXPECT_EQ(sdk.nativeBannerHeight, 100);
}

// The banner after the opening belongs to a story: an opening that ends once the game has left
// Story mode brings none.
TEST_F(VOXA_GameControllerTest, AnOpeningThatEndsOutsideAStoryBringsNoBanner) {
    controller->CurrentGameMode = GameMode::Story;
    controller->OnRestartGame();
    ASSERT_EQ(controller->CurGameState(), GameState::CutScene);
    // The mode changes while the opening is still waiting, and only then does play begin. The log
    // check below proves that the sequence did reach its end, so the absent banner comes from the
    // mode and not from an opening that is still running.
    controller->CurrentGameMode = GameMode::Level;
    controller->OnPlayGame();
    game.World().Step(2);
    ASSERT_TRUE(game.World().Log().Contains("CutScene finished playing."));
    EXPECT_EQ(Sdk().banner, DesktopBanner::None);
}

TEST_F(VOXA_GameControllerTest, ThePendingStartSprintIsTakenOnce) {
    // The flag is a request that OnPlayGame uses up: it is cleared in the same call, so a later
    // start does not sprint again by itself.
    global->isSprintOnStart = true;
    global->IsCameraFollowing = false;
    controller->OnPlayGame();
    EXPECT_FALSE(global->isSprintOnStart);
    EXPECT_TRUE(global->IsCameraFollowing);
    EXPECT_EQ(controller->CurGameState(), GameState::Playing);
}

TEST_F(VOXA_GameControllerTest, LeavingAsksForTheExitDialogueAndQuitsOnlyWhenConfirmed) {
    // OnGameExit only asks. The quit request depends on the answer, which FlushAnswers delivers,
    // and the world is then stepped so that game code can act on it.
    controller->OnGameExit();
    ASSERT_TRUE(Sdk().exitDialogShowing);
    game.Sdk().AnswerExit(false);  // the player stays: the dialogue just closes
    game.Sdk().FlushAnswers();
    game.World().Step(2);
    EXPECT_FALSE(game.World().Engine().QuitRequested());

    // The second request also shows that a refused dialogue can be opened again.
    controller->OnGameExit();
    ASSERT_TRUE(Sdk().exitDialogShowing);
    game.Sdk().AnswerExit(true);
    game.Sdk().FlushAnswers();
    game.World().Step(2);
    EXPECT_TRUE(game.World().Engine().QuitRequested());
}
