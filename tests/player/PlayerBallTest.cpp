// The ball in play: bounces, gaps, scores, looks, clocks and the camera.
#include "level/FloorCtrl.h"
#include "tests/player/BallShaftTest.h"

namespace {

using namespace voxa::test;

class PlayerBallTest : public BallShaftTest {};

TEST_F(PlayerBallTest, ThreeGapsOfLevelFiveScoreFiveTenFifteenAndTheThirdMakesItInvincible) {
    StartShaft(GameMode::Level, 3, 20.0f, 5);
    // Before the third gap the ball keeps its plain look.
    const std::vector<std::string> texts = RunCollectingScoreTexts(0.9);
    EXPECT_EQ(texts, (std::vector<std::string>{"+5", "+10", "+15"}));
    EXPECT_EQ(global->PlayerScore(), 30);
    EXPECT_EQ(data->CurrentBlockCount, 4);  // three gaps and the smashed bottom floor
    EXPECT_TRUE(comboLookSeen);
    EXPECT_TRUE(invincibleLookSeen);
    EXPECT_TRUE(ball->invincibleTrailEffect->ActiveSelf() || ball->comboBlockCount <= 1);
    // The invincible ball smashed the floor it landed on, which ended the invincibility.
    EXPECT_FALSE(global->IsPlayerInvincible);
    EXPECT_EQ(ball->comboBlockCount, 0);
}

TEST_F(PlayerBallTest, TheEndlessMultiplierRisesAfterTheSixteenthGap) {
    StartShaft(GameMode::Infinite, 17, 12.0f);
    const std::vector<std::string> texts = RunCollectingScoreTexts(2.0);
    ASSERT_EQ(texts.size(), 17u);
    EXPECT_EQ(texts[0], "+1");
    EXPECT_EQ(texts[15], "+16");  // 16 x 1
    EXPECT_EQ(texts[16], "+34");  // 17 x 2
    EXPECT_EQ(data->CurrentIniComboCount, 2);
}

TEST_F(PlayerBallTest, StoryGapsScoreNothingAndShowNoText) {
    StartShaft(GameMode::Story, 3);
    controller->OnPlayGame();
    const std::vector<std::string> texts = RunCollectingScoreTexts(0.9);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(global->PlayerScore(), 0);
    EXPECT_EQ(global->PlayerIniScore(), 0);
    EXPECT_GE(data->CurrentBlockCount, 3);
}

TEST_F(PlayerBallTest, AGroundContactAlwaysSendsTheBallUpAtTheBounceSpeed) {
    for (const float drop : {6.0f, 40.0f, 160.0f}) {
        SCOPED_TRACE(drop);
        StartShaft(GameMode::Level, 0);
        ball->GetTransform().SetPosition({0.0f, groundY + 2.6f + drop, 17.5f});
        float firstUp = 0.0f;
        // One physics step a frame: the velocity seen is the one the contact left.
        for (int i = 0; i < 200 && firstUp <= 0.0f; ++i) {
            game.World().Step(1, 0.02);
            const glm::vec3 v = ball->playerRigibody->Velocity();
            if (v.y > 0.0f) {
                firstUp = v.y;
                EXPECT_EQ(v.x, 0.0f);
                EXPECT_EQ(v.z, 0.0f);
            }
        }
        EXPECT_FLOAT_EQ(firstUp, 118.0f);
        EXPECT_EQ(LastClip(Source::SFX_Player), "PlayerJump");
    }
}

// However long the fall, the ball never passes through a ring between two physics steps: its
// fall speed has a ceiling, and it lands and bounces.
TEST_F(PlayerBallTest, AFallFromFarAboveStillLandsOnTheRing) {
    StartShaft(GameMode::Level, 0);
    ball->GetTransform().SetPosition({0.0f, groundY + 2.6f + 1500.0f, 17.5f});
    float fastestFall = 0.0f;
    bool bounced = false;
    for (int i = 0; i < 600 && !bounced; ++i) {
        game.World().Step(1, 1.0 / 60.0);
        const float vy = ball->playerRigibody->Velocity().y;
        fastestFall = std::max(fastestFall, -vy);
        bounced = vy > 0.0f;
        ASSERT_GT(ball->GetTransform().Position().y, groundY - 2.0f) << "frame " << i;
    }
    EXPECT_TRUE(bounced);
    EXPECT_LE(fastestFall, 400.0f + 350.0f / 60.0f + 0.01f);  // the ceiling and one step of gravity
}

TEST_F(PlayerBallTest, TheCameraRigStaysUntilTheBallIsBelowEightAndNeverRises) {
    StartShaft(GameMode::Level, 2, 20.0f);
    EXPECT_FLOAT_EQ(RigY(), 58.0f);
    float lowest = RigY();
    bool movedWhileAbove = false;
    for (int i = 0; i < 120; ++i) {
        const float ballBefore = BallY();
        game.World().Step();
        if (ballBefore >= 8.0f && BallY() >= 8.0f && RigY() != 58.0f) movedWhileAbove = true;
        EXPECT_LE(RigY(), lowest + 1e-4f);
        lowest = std::min(lowest, RigY());
    }
    EXPECT_FALSE(movedWhileAbove);
    // It came down after the ball, and kept 50 above it at the lowest point.
    EXPECT_LT(lowest, 58.0f);
    EXPECT_NEAR(lowest, groundY + 2.6f + 50.0f, 1.5f);
}

TEST_F(PlayerBallTest, TheStoryCountdownEndsTheStoryWithOneSecondLeft) {
    StartShaft(GameMode::Story, 0);
    controller->OnPlayGame();
    game.World().Step();
    ASSERT_TRUE(global->IsCountDown);
    EXPECT_NEAR(global->PlayerRemainTime, 180.0f, 0.1f);
    double played = 0.0;
    while (controller->CurGameState() == GameState::Playing && played < 200.0) {
        game.World().Step(1, 0.05);
        played += 0.05;
    }
    EXPECT_EQ(controller->CurGameState(), GameState::End);
    EXPECT_NEAR(played, 179.0, 0.2);
    // The story's result, not passed, on the win screen.
    EXPECT_FALSE(ball->IsLevelPass());
    EXPECT_TRUE(VOXA_ResourcesManager::Instance()->winUIGO->ActiveSelf());
    EXPECT_TRUE(ball->playerRigibody->IsKinematic());
}

TEST_F(PlayerBallTest, ContactsOutsideAGameBeingPlayedAreIgnored) {
    StartShaft(GameMode::Level, 3, 20.0f, 5);
    controller->OnPauseGame();
    // Paused games do not move; a cut scene keeps time running but the ball must not react.
    controller->OnCutScene();
    const std::vector<std::string> texts = RunCollectingScoreTexts(0.9);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(global->PlayerScore(), 0);
    EXPECT_EQ(data->CurrentBlockCount, 0);
    EXPECT_EQ(ball->comboBlockCount, 0);
    // No bounce: the ball lies on the ground.
    EXPECT_LT(ball->playerRigibody->Velocity().y, 1.0f);
}

TEST_F(PlayerBallTest, ADeadlyObstacleEndsTheRunUnlessTheBallIsInvincible) {
    // Nothing to pay a revive with: the deadly contact ends the run at once.
    game.Sdk().SetVideoReady(false);
    engine::Settings::SetInt(SettingsKeys::DiamondNum, 0);
    for (const bool sprint : {false, true}) {
        SCOPED_TRACE(sprint);
        global->isSprintOnStart = false;
        StartShaft(GameMode::Level, 0);
        engine::SceneObject* carpet =
            LevelPools::Spawn(LevelPools::kGroundObjs, "Obstacle_Carpet_30", shaft->GetTransform());
        ASSERT_NE(carpet, nullptr);
        // Across the ball's path at angle 0, standing on the bottom ground.
        carpet->GetTransform().SetPosition({0.0f, groundY, 0.0f});
        carpet->GetTransform().SetEulerAngles({0.0f, -15.0f, 0.0f});
        if (sprint) ball->ActivateInvincibleEffect();
        game.World().RunFor(0.6);
        if (sprint) {
            EXPECT_EQ(controller->CurGameState(), GameState::Playing);
        } else {
            EXPECT_EQ(controller->CurGameState(), GameState::End);
            EXPECT_TRUE(game.World().Log().Contains("Revive checked, can't revive"));
        }
        game.World().Log().Clear();
    }
}

}  // namespace

namespace {

TEST_F(PlayerBallTest, ADiamondTouchedByTheBallIsCountedForTheGameAndStored) {
    engine::Settings::SetInt(SettingsKeys::DiamondNum, 7);
    StartShaft(GameMode::Level, 0);
    engine::SceneObject* diamond =
        LevelPools::Spawn(LevelPools::kGroundObjs, "Prop_Diamond", shaft->GetTransform());
    ASSERT_NE(diamond, nullptr);
    // Its cell turned so that the gem stands in the ball's path.
    diamond->GetTransform().SetPosition({0.0f, groundY, 0.0f});
    diamond->GetTransform().SetEulerAngles({0.0f, -15.0f, 0.0f});
    game.World().RunFor(1.0);
    EXPECT_EQ(engine::Settings::GetInt(SettingsKeys::DiamondNum), 8);
    EXPECT_EQ(ball->CurrentCollectedDiamond, 1);
    EXPECT_EQ(LastClip(Source::SFX_Effects_1), "PropAcquiredUniversal");
}

// A prize of several diamonds, such as the story's, is added without the pick-up sound.
TEST_F(PlayerBallTest, OnlyASingleDiamondIsHeard) {
    StartShaft(GameMode::Level, 0);
    VOXA_SoundManager::Instance()->Source(Source::SFX_Effects_1)->SetClip(nullptr);
    VOXA_GlobalManager::Instance()->AddDiamond(10);
    EXPECT_EQ(LastClip(Source::SFX_Effects_1), "");
    EXPECT_EQ(ball->CurrentCollectedDiamond, 10);
}

TEST_F(PlayerBallTest, TheBallLandingOnAGroundRaisesItsEvent) {
    StartShaft(GameMode::Level, 0);
    game.World().RunFor(0.6);
    EXPECT_FALSE(game.World().Log().Contains("names no operation"));
    Ground* ground = engine::SceneObject::FindObjectOfType<Ground>();
    ASSERT_NE(ground, nullptr);
    ground->SetEventID("99");
    game.World().RunFor(1.0);
    EXPECT_TRUE(game.World().Log().Contains("The event id \"99\" names no operation"));
}

}  // namespace

namespace {

TEST_F(PlayerBallTest, TheStartSprintFallsThroughEverythingForThreeSecondsAndStaysInvincible) {
    global->isSprintOnStart = true;
    StartShaft(GameMode::Level, 0);
    game.World().Step();  // the ball's first frame
    EXPECT_FALSE(global->isSprintOnStart);
    EXPECT_TRUE(global->IsPlayerInvincible);
    EXPECT_TRUE(ball->playerCollider->IsTrigger());
    game.World().RunFor(0.8);
    EXPECT_LT(BallY(), groundY - 10.0f);  // through the ground
    game.World().RunFor(2.4);
    EXPECT_FALSE(ball->playerCollider->IsTrigger());
    // Until a smashed floor or a reset clears it.
    EXPECT_TRUE(global->IsPlayerInvincible);
}

TEST_F(PlayerBallTest, AnInvincibleCapsuleStartsTheSprint) {
    StartShaft(GameMode::Level, 0);
    engine::SceneObject* capsule =
        LevelPools::Spawn(LevelPools::kGroundObjs, "Prop_Capsule", shaft->GetTransform());
    ASSERT_NE(capsule, nullptr);
    capsule->GetTransform().SetPosition({0.0f, groundY, 0.0f});
    capsule->GetTransform().SetEulerAngles({0.0f, -15.0f, 0.0f});
    EXPECT_FALSE(global->IsPlayerInvincible);
    game.World().RunFor(1.0);
    EXPECT_TRUE(global->IsPlayerInvincible);
    EXPECT_TRUE(ball->playerCollider->IsTrigger());
}

}  // namespace

namespace {

TEST_F(PlayerBallTest, MeetingTheGirlBallFreezesTheBallThenJoinsThemWithASlowerBounceAndASprint) {
    StartShaft(GameMode::Story, 0);
    controller->OnPlayGame();
    game.World().Step(2);  // the opening sequence lets the ball go
    ASSERT_FALSE(ball->playerRigibody->IsKinematic());
    engine::SceneObject* girl =
        LevelPools::Spawn(LevelPools::kGroundObjs, "Prop_GirlBall", shaft->GetTransform());
    ASSERT_NE(girl, nullptr);
    girl->GetTransform().SetPosition({0.0f, groundY, 0.0f});
    girl->GetTransform().SetEulerAngles({0.0f, -15.0f, 0.0f});
    bool frozen = false;
    for (int i = 0; i < 60 && !frozen; ++i) {
        game.World().Step();
        frozen = ball->playerRigibody->IsKinematic();
    }
    ASSERT_TRUE(frozen);
    EXPECT_TRUE(ball->combineEffect->ActiveSelf());
    game.World().RunFor(1.0);  // the 0.8 s are over: the joining picture stands 2 s
    EXPECT_TRUE(ball->playerRigibody->IsKinematic());
    EXPECT_EQ(controller->CurGameState(), GameState::CutScene);
    game.World().RunFor(2.0);
    EXPECT_FALSE(ball->playerRigibody->IsKinematic());
    EXPECT_FALSE(ball->combineEffect->ActiveSelf());
    EXPECT_TRUE(global->IsCombined);
    EXPECT_TRUE(ball->combinedGirl->ActiveSelf());
    EXPECT_FALSE(ball->normalTrailEffect->ActiveSelf());
    EXPECT_NEAR(ball->playerVelocityY, 118.0f * 0.8f, 1e-3f);
    EXPECT_EQ(ball->invincibleCombos, 2);
    EXPECT_TRUE(global->IsPlayerInvincible);
    EXPECT_TRUE(ball->playerCollider->IsTrigger());
}

}  // namespace

namespace {

TEST_F(PlayerBallTest, TheStateReportFollowsTheFloorsAndTheBall) {
    StartShaft(GameMode::Level, 2);
    for (int i = 0; i < 60 && ball->comboBlockCount < 2; ++i)
        game.World().Step();
    game.World().Step();  // the broken floor has gone back to its pool
    nlohmann::json falling = GameStateReport();
    EXPECT_EQ(falling["combo"], 2);
    EXPECT_EQ(falling["floorsBroken"], 2);
    EXPECT_EQ(falling["floorsBuilt"], 3);
    EXPECT_FLOAT_EQ(falling["ballHeight"].get<float>(), BallY());
    EXPECT_EQ(falling["revivesLeft"], ball->totalReviveTimes);
    EXPECT_EQ(falling["invincible"], false);
    game.World().RunFor(0.6);
    EXPECT_EQ(GameStateReport()["combo"], 0);  // it bounced

    StartShaft(GameMode::Story, 0);
    EXPECT_FLOAT_EQ(GameStateReport()["remainTime"].get<float>(), 180.0f);
}

}  // namespace

namespace {

TEST_F(PlayerBallTest, AStorySprintWaitsForTheEndOfTheOpening) {
    global->isSprintOnStart = true;
    StartShaft(GameMode::Story, 0);
    game.World().Step(3);
    EXPECT_TRUE(global->isSprintOnStart);
    EXPECT_FALSE(global->IsPlayerInvincible);
    controller->OnPlayGame();
    EXPECT_FALSE(global->isSprintOnStart);
    EXPECT_TRUE(global->IsPlayerInvincible);
    EXPECT_TRUE(ball->playerCollider->IsTrigger());
}

TEST_F(PlayerBallTest, TheFaceOverTheBallShowsForTheTwoEmojisOnly) {
    StartShaft(GameMode::Story, 0);
    ASSERT_TRUE(ball->emojiImage);
    engine::SceneObject& face = ball->emojiImage->Owner();
    ball->DisableEmoji();
    EXPECT_FALSE(face.ActiveSelf());
    ball->DisplayEmoji(static_cast<VOXA_PlayerBall::EmojiType>(0));
    EXPECT_FALSE(face.ActiveSelf());
    ball->DisplayEmoji(VOXA_PlayerBall::EmojiType::Adored);
    EXPECT_TRUE(face.ActiveSelf());
    EXPECT_EQ(ball->emojiImage->sprite, ball->emoji_Adored);
    ball->DisableEmoji();
    EXPECT_FALSE(face.ActiveSelf());
}

}  // namespace

namespace {

TEST_F(PlayerBallTest, TheFinishEndsTheRunWithTheLevelPassedAndThePlainLook) {
    StartShaft(GameMode::Level, 3, 20.0f, 1, "ground_End_Normal");
    game.World().RunFor(1.0);
    EXPECT_EQ(controller->CurGameState(), GameState::End);
    EXPECT_TRUE(ball->IsLevelPass());
    EXPECT_EQ(ball->comboBlockCount, 0);
    EXPECT_EQ(ball->playerRenderer->sharedMaterial, data->CurrentBallMat);
    EXPECT_TRUE(ball->normalTrailEffect->ActiveSelf());
    EXPECT_FALSE(ball->invincibleTrailEffect->ActiveSelf());
    EXPECT_TRUE(game.World().Log().Contains("Level/Mode finished!"));
}

// The sprint makes the ball a trigger that passes through floors; the finish still ends the run
// instead of letting the ball fall on forever.
TEST_F(PlayerBallTest, ASprintThroughTheFinishStillEndsTheLevel) {
    StartShaft(GameMode::Level, 3, 20.0f, 1, "ground_End_Normal");
    ball->ActivateInvincibleEffect();
    game.World().RunFor(1.0);
    EXPECT_EQ(controller->CurGameState(), GameState::End);
    EXPECT_TRUE(ball->IsLevelPass());
}

}  // namespace

namespace {

TEST_F(PlayerBallTest, EveryBounceSplashesAndTheSplashesGoOnceTheyFaded) {
    StartShaft(GameMode::Level, 0);
    int most = 0;
    bool splashed = false;
    for (int i = 0; i < 240; ++i) {
        game.World().Step();
        if (!ball->parPoint) continue;
        splashed = true;
        most = std::max(most, ball->parPoint->ChildCount());
    }
    ASSERT_TRUE(splashed);
    EXPECT_GE(most, 1);
    // Four seconds of bounces, each splash lasting well under a second.
    EXPECT_LE(ball->parPoint->ChildCount(), 1);
    Ground* ground = engine::SceneObject::FindObjectOfType<Ground>();
    ASSERT_NE(ground, nullptr);
    ASSERT_TRUE(ground->vfxHolder);
    EXPECT_LE(ground->vfxHolder->GetTransform().ChildCount(), 2);
}

}  // namespace

namespace {

// The splat the ball sticks to a ground leaves it, switched off, when the ground breaks; the next
// landing shows that same splat again on the ground landed on, never a copy and never the old one.
TEST_F(PlayerBallTest, TheSplatOfABrokenGroundIsSwitchedOffAndShownAgainAtTheNextLanding) {
    StartShaft(GameMode::Level, 0);
    Ground* first = engine::SceneObject::FindObjectOfType<Ground>();
    ASSERT_TRUE(first && first->vfxHolder);
    for (int i = 0; i < 120 && first->vfxHolder->GetTransform().ChildCount() == 0; ++i)
        game.World().Step();
    ASSERT_EQ(first->vfxHolder->GetTransform().ChildCount(), 1) << "no splat after a landing";
    const engine::Ref<engine::SceneObject> splat =
        &first->vfxHolder->GetTransform().GetChild(0)->Owner();

    engine::SceneObject& floor = first->GetTransform().Parent()->Owner();
    floor.GetComponent<FloorCtrl>()->BreakOnSmash();
    game.World().Step();
    ASSERT_TRUE(splat) << "the splat went with the ground";
    EXPECT_FALSE(splat->ActiveSelf());
    EXPECT_EQ(first->vfxHolder->GetTransform().ChildCount(), 0);

    // A floor further down, for the ball to land on.
    engine::SceneObject* below = Floor(BallY() - 30.0f);
    ASSERT_NE(below, nullptr);
    engine::SceneObject* ground = VOXA_TerrainManager::Instance()->CreateGroundObject(
        "ground_360", below->GetTransform(), 0.0f);
    ASSERT_NE(ground, nullptr);
    ground->GetComponentInChildren<ChildCollider>()->GetFloorScript();
    Ground* second = ground->GetComponent<Ground>();
    ASSERT_TRUE(second && second->vfxHolder);
    for (int i = 0; i < 180 && second->vfxHolder->GetTransform().ChildCount() == 0; ++i)
        game.World().Step();
    ASSERT_EQ(second->vfxHolder->GetTransform().ChildCount(), 1) << "no splat on the new ground";
    EXPECT_EQ(&second->vfxHolder->GetTransform().GetChild(0)->Owner(), splat.Get());
    EXPECT_TRUE(splat->ActiveInHierarchy()) << "the splat was left switched off";
}

}  // namespace
