// The story's cut scenes in a started game scene: the opening's pictures, masks and timing, the
// joining picture, the tap that skips, and where play resumes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "level/LevelPools.h"
#include "player/VOXA_PlayerBall.h"
#include "presentation/VOXA_CutSceneController.h"
#include "tests/game/GameFlowWorld.h"

namespace {

using GameMode = VOXA_GameController::GameMode;
using GameState = VOXA_GameController::GameState;
using Scene = VOXA_CutSceneController::Scene;

// Its own flag: the level screen that holds the scenes is hidden outside a level.
bool Shown(const engine::Component* widget) {
    return widget && widget->Owner().ActiveSelf();
}

class CutSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.StartGame());
        // The masks are drawn by the particle camera over the user interface.
        particleCamera = &engine::SceneObject::Create("ParticleCamera");
        controller = VOXA_GameController::Instance();
        global = VOXA_GlobalManager::Instance();
        ASSERT_TRUE(controller && global);
        engine::SceneObject* hud = VOXA_ResourcesManager::Instance()->levelUIGO.Get();
        ASSERT_NE(hud, nullptr);
        engine::Transform* child = hud->GetTransform().FindChild("cutSceneCtrl");
        ASSERT_NE(child, nullptr) << "the level screen holds the cut scenes";
        cut = child->Owner().GetComponent<VOXA_CutSceneController>();
        ASSERT_NE(cut, nullptr);
        ASSERT_EQ(cut->openingCutScenes.size(), 3u);
    }

    void StartStory() {
        controller->CurrentGameMode = GameMode::Story;
        controller->OnRestartGame();
    }
    // The opening's pictures that show, as "1", "12", "123".
    std::string OpeningShown() const {
        std::string shown;
        for (std::size_t i = 0; i < cut->openingCutScenes.size(); ++i)
            if (Shown(cut->openingCutScenes[i].Get())) shown += std::to_string(i + 1);
        return shown;
    }
    std::string MaskName() const { return cut->Mask() ? cut->Mask()->Name() : ""; }
    float BackgroundAlpha() const { return cut->background->color.w; }
    bool BallFrozen() const { return global->playerScript->playerRigibody->IsKinematic(); }
    // Masks standing in front of the particle camera: out of their pool.
    int MasksOut() const {
        int out = 0;
        for (const engine::Transform* child : particleCamera->GetTransform().Children())
            out += child->Owner().ActiveSelf() ? 1 : 0;
        return out;
    }
    void Tap() {
        engine::Input::InjectPointerDown({270.0f, 562.0f});
        game.World().Step();
        engine::Input::InjectPointerUp({270.0f, 562.0f});
        game.World().Step();
    }
    void ExpectIdle() const {
        EXPECT_EQ(cut->RunningScene(), Scene::None);
        EXPECT_EQ(OpeningShown(), "");
        EXPECT_FALSE(Shown(cut->combineCutScene.Get()));
        EXPECT_FALSE(Shown(cut->skipText.Get()));
        EXPECT_FALSE(cut->skipPlate->ActiveSelf());
        EXPECT_EQ(BackgroundAlpha(), 0.0f);
        EXPECT_FALSE(cut->background->raycastTarget) << "a clear backdrop takes no pointer";
    }

    voxa::test::GameFlowWorld game;
    VOXA_GameController* controller = nullptr;
    VOXA_GlobalManager* global = nullptr;
    VOXA_CutSceneController* cut = nullptr;
    engine::SceneObject* particleCamera = nullptr;
};

// Three pictures at 0, 2 and 4 s; the black mask at 7 s; play at 7.4 s under the white mask,
// which is back in its pool at 7.8 s. The ball waits frozen and the countdown held until then.
TEST_F(CutSceneTest, TheOpeningShowsItsPicturesInTimeThenBothMasksThenPlay) {
    StartStory();
    auto& world = game.World();
    EXPECT_EQ(controller->CurGameState(), GameState::CutScene);
    EXPECT_EQ(cut->RunningScene(), Scene::Opening);
    EXPECT_EQ(OpeningShown(), "1");
    EXPECT_EQ(BackgroundAlpha(), 1.0f);
    EXPECT_TRUE(Shown(cut->skipText.Get()));
    EXPECT_TRUE(BallFrozen());
    EXPECT_FALSE(global->IsCountDown);

    struct Moment {
        double at;
        const char* pictures;
        const char* mask;
        GameState state;
    };
    const Moment moments[] = {
        {1.9, "1", "", GameState::CutScene},
        {2.1, "12", "", GameState::CutScene},
        {3.9, "12", "", GameState::CutScene},
        {4.1, "123", "", GameState::CutScene},
        {6.9, "123", "", GameState::CutScene},
        {7.1, "123", "uiTransitionMask_toBlack", GameState::CutScene},
        {7.3, "123", "uiTransitionMask_toBlack", GameState::CutScene},
        {7.5, "", "uiTransitionMask_toWhite", GameState::Playing},
        {7.7, "", "uiTransitionMask_toWhite", GameState::Playing},
        {7.9, "", "", GameState::Playing},
    };
    double now = 0.0;
    for (const Moment& m : moments) {
        world.RunFor(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(OpeningShown(), m.pictures);
        EXPECT_EQ(MaskName(), m.mask);
        EXPECT_EQ(controller->CurGameState(), m.state);
        EXPECT_EQ(BallFrozen(), m.state == GameState::CutScene);
        EXPECT_EQ(global->IsCountDown, m.state == GameState::Playing);
    }
    ExpectIdle();
    EXPECT_EQ(MasksOut(), 0) << "both masks are back in their pool";
    EXPECT_TRUE(world.Log().Contains("CutScene finished playing."));
    EXPECT_EQ(game.UnexpectedErrors(), 0);
}

// A tap ends the opening at once wherever it is, the black mask included; play starts, and later
// taps in play change nothing here.
TEST_F(CutSceneTest, ATapSkipsTheOpeningOnceAndTapsInPlayDoNothing) {
    for (const double tapAt : {0.5, 5.0, 7.2}) {
        SCOPED_TRACE(tapAt);
        StartStory();
        game.World().RunFor(tapAt);
        ASSERT_EQ(controller->CurGameState(), GameState::CutScene);
        Tap();
        EXPECT_EQ(controller->CurGameState(), GameState::Playing);
        ExpectIdle();
        EXPECT_EQ(MasksOut(), 0);
        EXPECT_FALSE(BallFrozen());
        EXPECT_TRUE(global->IsCountDown);

        // Play was resumed once: a second tap does not resume it again.
        global->IsCameraFollowing = false;
        Tap();
        game.World().RunFor(8.0);  // past where the stopped sequence would have ended
        EXPECT_FALSE(global->IsCameraFollowing);
        EXPECT_EQ(controller->CurGameState(), GameState::Playing);
        ExpectIdle();
    }
}

// The joining: its one picture on black for 2 s, then play again; a tap ends it at once. No skip
// hint shows for it.
TEST_F(CutSceneTest, TheJoiningPictureStandsTwoSecondsOrUntilATap) {
    StartStory();
    Tap();
    ASSERT_EQ(controller->CurGameState(), GameState::Playing);

    cut->PlayCombineCutScene();
    EXPECT_EQ(controller->CurGameState(), GameState::CutScene);
    EXPECT_EQ(cut->RunningScene(), Scene::Joining);
    EXPECT_TRUE(Shown(cut->combineCutScene.Get()));
    EXPECT_EQ(OpeningShown(), "");
    EXPECT_EQ(BackgroundAlpha(), 1.0f);
    EXPECT_TRUE(cut->background->raycastTarget) << "the level's buttons are out of reach";
    EXPECT_FALSE(Shown(cut->skipText.Get()));
    game.World().RunFor(1.9);
    EXPECT_TRUE(Shown(cut->combineCutScene.Get()));
    EXPECT_EQ(controller->CurGameState(), GameState::CutScene);
    game.World().RunFor(0.2);
    EXPECT_EQ(controller->CurGameState(), GameState::Playing);
    ExpectIdle();

    cut->PlayCombineCutScene();
    game.World().RunFor(0.5);
    Tap();
    EXPECT_EQ(controller->CurGameState(), GameState::Playing);
    ExpectIdle();
}

// The girl's floor reached: the ball waits frozen through the 0.8 s and the joining picture, then
// goes on joined, invincible, with the slower bounce.
TEST_F(CutSceneTest, CombiningTheBallsPlaysTheJoiningPictureThenResumesPlay) {
    StartStory();
    Tap();
    VOXA_PlayerBall* ball = global->playerScript.Get();
    const float bounce = ball->playerVelocityY;
    global->CombineBalls();
    game.World().RunFor(0.7);
    EXPECT_EQ(cut->RunningScene(), Scene::None);
    EXPECT_TRUE(BallFrozen());
    game.World().RunFor(0.2);
    EXPECT_EQ(cut->RunningScene(), Scene::Joining);
    EXPECT_EQ(controller->CurGameState(), GameState::CutScene);
    game.World().RunFor(1.9);
    EXPECT_TRUE(BallFrozen());
    EXPECT_FALSE(global->IsCombined);
    game.World().RunFor(0.2);
    EXPECT_EQ(controller->CurGameState(), GameState::Playing);
    EXPECT_TRUE(global->IsCombined);
    EXPECT_FALSE(BallFrozen());
    EXPECT_FLOAT_EQ(ball->playerVelocityY, bounce * 0.8f);
    ExpectIdle();
}

TEST_F(CutSceneTest, DisablingTheImagesHidesEveryPictureAndClearsTheBackdrop) {
    for (const auto& picture : cut->openingCutScenes)
        picture->Owner().SetActive(true);
    cut->combineCutScene->Owner().SetActive(true);
    cut->background->color = {0.0f, 0.0f, 0.0f, 1.0f};
    cut->DisableCutSceneImages();
    EXPECT_EQ(OpeningShown(), "");
    EXPECT_FALSE(Shown(cut->combineCutScene.Get()));
    EXPECT_EQ(BackgroundAlpha(), 0.0f);
}

// An opening without pictures goes straight to the black mask.
TEST_F(CutSceneTest, AnOpeningWithoutPicturesGoesStraightToTheMasks) {
    cut->openingCutScenes.clear();
    StartStory();
    EXPECT_EQ(MaskName(), "uiTransitionMask_toBlack");
    game.World().RunFor(0.3);
    EXPECT_EQ(controller->CurGameState(), GameState::CutScene);
    game.World().RunFor(0.2);
    EXPECT_EQ(controller->CurGameState(), GameState::Playing);
    EXPECT_EQ(MaskName(), "uiTransitionMask_toWhite");
}

// A game that moves on without the scene (the menu, a restart) takes its pictures away and never
// has play resumed by it; a pause holds it where it is.
TEST_F(CutSceneTest, TheSceneStandsStillWhilePausedAndGoesWhenTheGameLeavesIt) {
    StartStory();
    game.World().RunFor(1.0);
    controller->OnPauseGame();
    game.World().RunFor(5.0);
    EXPECT_EQ(OpeningShown(), "1") << "paused, the opening does not advance";
    EXPECT_EQ(controller->CurGameState(), GameState::Pause);
    controller->OnCutScene();  // the pause is over
    game.World().RunFor(1.1);
    EXPECT_EQ(OpeningShown(), "12");

    controller->OnNormal();
    game.World().Step(2);
    ExpectIdle();
    game.World().RunFor(8.0);
    EXPECT_EQ(controller->CurGameState(), GameState::Normal) << "the stopped opening resumed play";

    // A restart mid-scene starts the opening afresh.
    StartStory();
    game.World().RunFor(2.5);
    StartStory();
    EXPECT_EQ(OpeningShown(), "1");
    game.World().RunFor(7.5);
    EXPECT_EQ(controller->CurGameState(), GameState::Playing);
    ExpectIdle();
}

}  // namespace

namespace {

// A level screen without its cut scenes is a content fault: it is logged, and the story plays on
// without its pictures instead of waiting for them forever.
TEST_F(CutSceneTest, WithoutTheCutScenesTheStoryIsLoggedAndPlaysOn) {
    engine::DestroyImmediate(&cut->Owner());
    cut = nullptr;
    StartStory();
    game.World().Step(2);
    EXPECT_EQ(controller->CurGameState(), GameState::Playing);
    EXPECT_TRUE(global->IsCountDown);
    EXPECT_TRUE(game.World().Log().Contains("has no cut-scene controller"));
    EXPECT_FALSE(BallFrozen());

    // The joining goes on without its picture: play never stops.
    global->CombineBalls();
    game.World().RunFor(1.0);
    EXPECT_EQ(controller->CurGameState(), GameState::Playing);
    EXPECT_TRUE(global->IsCombined);
}

}  // namespace
