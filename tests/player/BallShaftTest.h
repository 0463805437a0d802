#pragma once

// The ball in the started game scene: real physics, real contacts with floors built from the
// shipped templates, the controller's real states.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/SettingsKeys.h"
#include "data/VOXA_DataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Text.h"
#include "game/GameStateReport.h"
#include "game/VOXA_CameraManager.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "level/ChildCollider.h"
#include "level/Ground.h"
#include "level/LevelPools.h"
#include "level/VOXA_TerrainManager.h"
#include "platform/DesktopSdkHost.h"
#include "player/VOXA_PlayerBall.h"
#include "presentation/VOXA_SoundManager.h"
#include "tests/game/GameFlowWorld.h"

namespace voxa::test {

using GameMode = VOXA_GameController::GameMode;
using GameState = VOXA_GameController::GameState;

using Source = VOXA_SoundManager::AudioSourceType;

// The clip a source was last given to play (it may be over by now), or nothing.
inline std::string LastClip(Source source) {
    const engine::AudioSource* played = VOXA_SoundManager::Instance()->Source(source);
    return played && played->Clip() ? played->Clip()->Name() : "";
}

inline constexpr float kBallStartY = VOXA_GlobalManager::kPlayerStart.y;

// The started game scene with the ball over a shaft of its own.
class BallShaftTest : public ::testing::Test {
protected:
    void SetUp() override {
        voxa::test::GameFlowWorld::StoreReturningPlayer();
        ASSERT_TRUE(game.StartGame());
        // The sign-in answers arrive first, so that they do not land in the middle of a fall.
        game.Sdk().FlushAnswers();
        game.World().Step(5);
        controller = VOXA_GameController::Instance();
        global = VOXA_GlobalManager::Instance();
        data = VOXA_DataManager::Instance();
        ASSERT_TRUE(controller && global && data);
    }

    // Starts a game in `mode` and replaces its tower by a shaft: `gaps` empty floors, one
    // every `spacing` units below the ball, then a floor with one whole ground.
    void StartShaft(GameMode mode, int gaps, float spacing = 20.0f, int level = 1,
                    const char* bottomGround = "ground_360") {
        data->SetCurrentLevelID(level);
        controller->CurrentGameMode = mode;
        controller->OnRestartGame();
        ASSERT_NE(controller->CurGameState(), GameState::Normal);
        // The built tower goes before the ball has met any of it.
        VOXA_TerrainManager* terrain = VOXA_TerrainManager::Instance();
        terrain->DestroyLevelObjects();
        game.World().Step();
        ball = global->playerScript.Get();
        ASSERT_NE(ball, nullptr);
        ball->GetTransform().SetPosition(VOXA_GlobalManager::kPlayerStart);
        ball->playerRigibody->SetVelocity(glm::vec3(0.0f));
        shaft = &terrain->CreateHolder("TestShaft", false);
        float y = kBallStartY - 6.0f;
        for (int i = 0; i < gaps; ++i, y -= spacing)
            Floor(y);
        groundY = y;
        engine::SceneObject* bottom = Floor(y);
        ASSERT_NE(bottom, nullptr);
        engine::SceneObject* ground =
            terrain->CreateGroundObject(bottomGround, bottom->GetTransform(), 0.0f);
        ASSERT_NE(ground, nullptr);
        // As the level builder links a floor's grounds to it; the finish neither breaks nor
        // scores, so its grounds stay unlinked.
        if (std::string(bottomGround) != "ground_End_Normal")
            ground->GetComponentInChildren<ChildCollider>()->GetFloorScript();
    }

    engine::SceneObject* Floor(float y) {
        engine::SceneObject* floor =
            LevelPools::Spawn(LevelPools::kFloors, "Floor_Empty", shaft->GetTransform());
        if (floor) floor->GetTransform().SetPosition({0.0f, y, 0.0f});
        return floor;
    }

    // The texts of floating scores that appeared, in order, while running `seconds`.
    std::vector<std::string> RunCollectingScoreTexts(double seconds) {
        std::vector<std::string> texts;
        static constexpr const char* kSeen = "scoreTxt (counted)";
        engine::Transform& point = VOXA_ResourcesManager::Instance()->scorePointGO->GetTransform();
        for (double t = 0.0; t < seconds; t += voxa::test::TestWorld::kFrameSec) {
            game.World().Step();
            for (engine::Transform* child : point.Children()) {
                // Marked by name while it shows: the ball shows a hidden text again.
                if (!child->Owner().ActiveSelf()) {
                    child->Owner().SetName("scoreTxt");
                    continue;
                }
                if (child->Owner().Name() == kSeen) continue;
                child->Owner().SetName(kSeen);
                if (auto* text = child->Owner().GetComponentInChildren<engine::ui::Text>(true))
                    texts.push_back(text->GetText());
            }
            if (texts.size() == 2 && ball->comboTrailEffect->ActiveSelf() &&
                !ball->normalTrailEffect->ActiveSelf())
                comboLookSeen = true;
            if (texts.size() >= 3 && !invincibleLookSeen && ball->playerRenderer &&
                ball->playerRenderer->sharedMaterial == ball->invincibleMat)
                invincibleLookSeen = true;
        }
        return texts;
    }

    float BallY() { return ball->GetTransform().Position().y; }
    float RigY() { return VOXA_CameraManager::Instance()->mainCamGo->GetTransform().Position().y; }

    voxa::test::GameFlowWorld game;
    VOXA_GameController* controller = nullptr;
    VOXA_GlobalManager* global = nullptr;
    VOXA_DataManager* data = nullptr;
    VOXA_PlayerBall* ball = nullptr;
    engine::SceneObject* shaft = nullptr;
    float groundY = 0.0f;
    bool comboLookSeen = false;
    bool invincibleLookSeen = false;
};

}  // namespace voxa::test
