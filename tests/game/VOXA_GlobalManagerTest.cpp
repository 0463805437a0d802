// The global manager in a started game scene: best scores, diamonds, the ball, skins, events.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "data/SettingsKeys.h"
#include "data/VOXA_DataManager.h"
#include "data/VOXA_SkinData.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "tests/game/GameFlowWorld.h"

using engine::SceneObject;
using engine::Settings;
namespace Keys = SettingsKeys;

// The scene is started by an explicit Start call and not in SetUp, so that a test can write
// settings first. The manager loads its stored best scores when it is created, and values written
// after that would come too late for it.
class VOXA_GlobalManagerTest : public ::testing::Test {
protected:
    void Start() {
        ASSERT_TRUE(game.StartGame());
        global = VOXA_GlobalManager::Instance();
        data = VOXA_DataManager::Instance();
        ASSERT_TRUE(global && data);
    }
    // Makes the ball from the tests' plain template.
    void MakeBall() {
        // The name has to be set before InitPlayer, which looks up the ball's template by it.
        data->CurrentPlayerBall = "FlowTestBall";
        global->InitPlayer();
    }
    static int BallsNamedPlayerBall() {
        int n = 0;
        // The callback returns false for every object, so the search never stops at a match and
        // the counter sees all the active ones.
        SceneObject::FindActiveAnywhere([&n](const SceneObject& o) {
            n += o.Name() == "PlayerBall" ? 1 : 0;
            return false;
        });
        return n;
    }

    voxa::test::GameFlowWorld game;
    VOXA_GlobalManager* global = nullptr;
    VOXA_DataManager* data = nullptr;
};

TEST_F(VOXA_GlobalManagerTest, TheLevelBestIsKeptAndStoredWheneverItIsSet) {
    Start();
    EXPECT_EQ(global->PlayerHighestScore(), 0);
    EXPECT_EQ(global->PlayerIniHighScr(), 0);
    // 57 beats the stored 0 and is saved at once. The 40 that follows becomes the current score
    // but leaves the best at 57.
    global->SetPlayerScore(57);
    EXPECT_EQ(Settings::GetInt(Keys::PlayerHighestScore), 57);
    global->SetPlayerScore(40);
    EXPECT_EQ(global->PlayerScore(), 40);
    EXPECT_EQ(global->PlayerHighestScore(), 57);
    EXPECT_EQ(Settings::GetInt(Keys::PlayerHighestScore), 57);
}

TEST_F(VOXA_GlobalManagerTest, TheEndlessBestIsStoredOnlyWhenBeaten) {
    voxa::test::GameFlowWorld::StoreReturningPlayer();
    Settings::SetInt(Keys::PlayerIniHighScr, 900);
    Settings::SetInt(Keys::PlayerHighestScore, 33);
    Start();
    EXPECT_EQ(global->PlayerIniHighScr(), 900);  // loaded at creation
    EXPECT_EQ(global->PlayerHighestScore(), 33);
    // 800 is below the loaded best of 900, so the store keeps 900. 1200 beats it and replaces both
    // the value in memory and the stored one.
    global->SetPlayerIniScore(800);
    EXPECT_EQ(global->PlayerIniScore(), 800);
    EXPECT_EQ(Settings::GetInt(Keys::PlayerIniHighScr), 900);
    global->SetPlayerIniScore(1200);
    EXPECT_EQ(global->PlayerIniHighScr(), 1200);
    EXPECT_EQ(Settings::GetInt(Keys::PlayerIniHighScr), 1200);
}

TEST_F(VOXA_GlobalManagerTest, DiamondsAddToTheStoredCount) {
    voxa::test::GameFlowWorld::StoreReturningPlayer();
    Settings::SetInt(Keys::DiamondNum, 5);
    Start();
    // The stored 5 is the base for both calls: 5 + 1 + 10 = 16.
    global->AddDiamond(1);
    global->AddDiamond(10);
    EXPECT_EQ(Settings::GetInt(Keys::DiamondNum), 16);
}

TEST_F(VOXA_GlobalManagerTest, TheBallIsMadeOnceAndPutBackToItsStartOnEachGame) {
    Start();
    // The score and the remaining time are left over from an earlier game. InitPlayer must set
    // both to zero and still keep the 12 as the best score.
    global->SetPlayerScore(12);
    global->PlayerRemainTime = 30.0f;
    MakeBall();
    ASSERT_TRUE(global->playerGO);
    // The address is kept so that the restart below can be shown to reuse this very object and not
    // an equal copy.
    SceneObject* ball = global->playerGO.Get();
    EXPECT_EQ(ball->Name(), "PlayerBall");
    EXPECT_TRUE(ball->ActiveInHierarchy());
    EXPECT_EQ(global->PlayerScore(), 0);
    EXPECT_EQ(global->PlayerRemainTime, 0.0f);
    EXPECT_EQ(global->PlayerHighestScore(), 12);  // the best survives a new game

    // A restart from the result screen keeps the ball and only moves it back.
    ball->GetTransform().SetPosition({3.0f, -120.0f, 9.0f});
    // The ball is switched off as well as moved, so the restart has to undo both.
    ball->SetActive(false);
    global->InitPlayer();
    EXPECT_EQ(global->playerGO.Get(), ball);
    EXPECT_TRUE(ball->ActiveInHierarchy());
    const glm::vec3 at = ball->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 16.4f);
    EXPECT_FLOAT_EQ(at.z, 17.5f);
    EXPECT_EQ(BallsNamedPlayerBall(), 1);

    // The menu removes it; the next game makes a new one.
    VOXA_GameController::Instance()->OnNormal();
    // The removal is checked after one pass of the world. By then the reference must test false
    // and no active ball may be left, or the next game would show two.
    game.World().Step();
    EXPECT_FALSE(global->playerGO);
    EXPECT_EQ(BallsNamedPlayerBall(), 0);
    global->DisablePlayer();  // without a ball: nothing to do
    MakeBall();
    ASSERT_TRUE(global->playerGO);
    EXPECT_EQ(BallsNamedPlayerBall(), 1);
}

TEST_F(VOXA_GlobalManagerTest, AMissingBallTemplateIsLoggedAndTheGameGoesOnWithoutABall) {
    Start();
    data->CurrentPlayerBall = "NoSuchBall";
    global->InitPlayer();
    EXPECT_FALSE(global->playerGO);
    // The logged path is the prefab folder followed by the ball's name, which tells a maintainer
    // which template was looked for. The step after it shows that a frame runs without a ball.
    EXPECT_TRUE(game.World().Log().Contains("VOXA/Prefabs/NoSuchBall"));
    game.World().Step();
}

TEST_F(VOXA_GlobalManagerTest, TheChosenSkinIsLoadedAndAStrayIndexFallsBackToTheFirst) {
    Settings::SetInt(Keys::CurrentSkinIndex, 3);
    Start();
    // The story ball's name is put in first, so that InitSkin has to replace it with the plain
    // one.
    data->CurrentPlayerBall = "PlayerBall_Story";
    global->InitSkin();
    EXPECT_EQ(data->CurrentPlayerBall, "PlayerBall_01");
    ASSERT_TRUE(data->CurrentBallMat);
    EXPECT_EQ(engine::Resources::PathOf(data->CurrentBallMat.get()),
              "VOXA/Materials/PlayerBall/" + VOXA_SkinData::skinName[3]);
    EXPECT_TRUE(data->CurrentBallEffMat);
    EXPECT_TRUE(data->CurrentBallSplash);
    EXPECT_TRUE(data->CurrentBallBloodBlock);

    // InitSkin reads the stored index anew on each call, so this change takes effect without a
    // restart. 99 lies outside the skin names and the material of index 0 is used.
    Settings::SetInt(Keys::CurrentSkinIndex, 99);
    global->InitSkin();
    EXPECT_EQ(engine::Resources::PathOf(data->CurrentBallMat.get()),
              "VOXA/Materials/PlayerBall/" + VOXA_SkinData::skinName[0]);
    EXPECT_TRUE(game.World().Log().Contains("The stored skin index 99 names no skin"));
}

TEST_F(VOXA_GlobalManagerTest, AnEventIdRunsItsOperationOnTheNextPassNotAtOnce) {
    Start();
    global->IsPlayerInvincible = true;
    // Operation 1 ends the invincible run. The flag is still set when CallEvent returns and is
    // cleared only by the next pass.
    global->CallEvent("1");
    EXPECT_TRUE(global->IsPlayerInvincible);
    game.World().Step();
    EXPECT_FALSE(global->IsPlayerInvincible);

    // These ids must all be turned down, among them a word, a whole number without an operation
    // and a fraction. The log is cleared in each round, so a message from the round before cannot
    // satisfy the check.
    for (const char* bad : {"", "abc", "7", "1.5"}) {
        global->IsPlayerInvincible = true;
        game.World().Log().Clear();
        global->CallEvent(bad);
        game.World().Step(2);
        EXPECT_TRUE(global->IsPlayerInvincible) << "\"" << bad << "\"";
        EXPECT_TRUE(game.World().Log().Contains("names no operation")) << "\"" << bad << "\"";
    }
}

TEST_F(VOXA_GlobalManagerTest, StorySequencesRunOnlyInStoryMode) {
    Start();
    auto* controller = VOXA_GameController::Instance();
    controller->CurrentGameMode = VOXA_GameController::GameMode::Level;
    global->PlayOpeningCutScene();
    global->CombineBalls();
    // Two seconds is longer than the wait before a combine, so the missing log lines mean that
    // nothing was started, not that the check came too early.
    game.World().RunFor(2.0);
    EXPECT_FALSE(game.World().Log().Contains("Playing CutScene."));
    EXPECT_FALSE(game.World().Log().Contains("Combination animation!"));
}

TEST_F(VOXA_GlobalManagerTest, TheCombineWaitsItsMomentAndItsCutSceneThenTheAdoredFaceShows) {
    Start();
    auto* controller = VOXA_GameController::Instance();
    controller->CurrentGameMode = VOXA_GameController::GameMode::Story;
    controller->OnCutScene();  // the girl's floor is reached during play; its cut scene runs
    global->IsPlayerInvincible = true;
    global->CombineBalls();
    EXPECT_FALSE(global->IsPlayerInvincible);  // the combine ends an invincible run
    // The two checks bracket the wait: nothing is logged after 0.7 s, and the animation is logged
    // by 0.9 s.
    game.World().RunFor(0.7);
    EXPECT_FALSE(game.World().Log().Contains("Combination animation!"));
    game.World().RunFor(0.2);
    EXPECT_TRUE(game.World().Log().Contains("Combination animation!"));
    game.World().RunFor(1.0);
    EXPECT_FALSE(global->IsCombined);  // still in the cut scene
    // The sequence holds for as long as the controller stays in CutScene. Only after this call can
    // it go on and set IsCombined.
    controller->OnPlayGame();
    game.World().Step(2);
    EXPECT_TRUE(global->IsCombined);
    EXPECT_TRUE(game.World().Log().Contains("CombineBalls called!"));

    // The joined ball's invincible sprint shows the adoring face in spells of three seconds.
    global->IsPlayerInvincible = true;
    game.World().RunFor(0.3);
    EXPECT_TRUE(global->isEmojiPlaying);
    game.World().RunFor(3.0);
    EXPECT_TRUE(global->isEmojiPlaying) << "a new spell follows within 0.1 s";
    // At most one spell of three seconds can still be showing, so the 3.2 s below outlast it, and
    // no new one may begin.
    global->IsPlayerInvincible = false;
    game.World().RunFor(3.2);
    EXPECT_FALSE(global->isEmojiPlaying);
    global->StopScriptSequences();
}

TEST_F(VOXA_GlobalManagerTest, TheAnxiousFaceComesAfterItsDelayAndRepeats) {
    Start();
    // The face shows from 1 s to 4 s and again from 10 s. The checks fall at 0.9, 1.2, 4.2 and
    // 10.2 s, each a little to one side of a change.
    global->PlayEmoji_Anxious();  // 1 s delay, 3 s shown, 6 s apart
    game.World().RunFor(0.9);
    EXPECT_FALSE(global->isEmojiPlaying);
    game.World().RunFor(0.3);
    EXPECT_TRUE(global->isEmojiPlaying);
    game.World().RunFor(3.0);
    EXPECT_FALSE(global->isEmojiPlaying);
    game.World().RunFor(6.0);
    EXPECT_TRUE(global->isEmojiPlaying);
    // The menu comes at 10.2 s, with the face showing. Left running, the sequence would hide it at
    // 13 s and not show it again before 19 s, so the flag would be false at 17.2 s. Finding it
    // still true proves that the sequence stopped.
    VOXA_GameController::Instance()->OnNormal();  // the menu stops every sequence
    game.World().RunFor(7.0);
    EXPECT_TRUE(global->isEmojiPlaying) << "the face went on changing after the menu stopped it";
}
