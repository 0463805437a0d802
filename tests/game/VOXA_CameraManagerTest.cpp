// The camera rig: made once per game scene, put back to its start pose by every InitCamera.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "data/VOXA_DataManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/VOXA_CameraManager.h"
#include "game/VOXA_GameController.h"
#include "tests/game/GameFlowWorld.h"

using engine::SceneObject;

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

int Rigs() {
    int n = 0;
    SceneObject::FindActiveAnywhere([&n](const SceneObject& o) {
        n += o.GetTransform().FindChild("Main Camera") ? 1 : 0;
        return false;
    });
    return n;
}

}  // namespace

TEST(VOXA_CameraManagerTest, TheRigIsMadeOnceAndEachInitCameraResetsItsPose) {
    voxa::test::GameFlowWorld game;
    ASSERT_TRUE(game.StartGame());
    auto* cameras = VOXA_CameraManager::Instance();
    ASSERT_TRUE(cameras && cameras->mainCamGo);
    SceneObject* rig = cameras->mainCamGo.Get();
    EXPECT_EQ(rig->Name(), "CameraHolder");
    engine::Transform* inner = rig->GetTransform().FindChild("Main Camera");
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner->Owner().GetComponent<engine::Camera>(), nullptr);
    const engine::Transform* emoji = rig->GetTransform().FindChild("PlayerEmoji");
    ASSERT_NE(emoji, nullptr);
    EXPECT_NE(emoji->Owner().GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_NE(rig->GetTransform().FindChild("levelPass_Story"), nullptr);

    for (int round = 0; round < 2; ++round) {
        // The ball moves the rig during play.
        rig->GetTransform().SetPosition({4.0f, -300.0f, 2.0f});
        rig->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        inner->SetLocalPosition({1.0f, 2.0f, 3.0f});
        inner->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        cameras->InitCamera();
        EXPECT_EQ(cameras->mainCamGo.Get(), rig);
        EXPECT_EQ(Rigs(), 1);
        ExpectNear(rig->GetTransform().Position(), {0.0f, 58.0f, 127.0f}, "rig position");
        ExpectNear(rig->GetTransform().Forward(), {0.0f, 0.0f, -1.0f}, "rig facing");
        ExpectNear(inner->LocalPosition(), {0.0f, -15.0f, 15.0f}, "camera position");
        ExpectNear(inner->LocalEulerAngles(), {30.0f, 0.0f, 0.0f}, "camera angle");
    }
}

// Fog layers float between floors; the rig carries their way back to the pool, so that an
// endless run does not pile them up. Level 3 has one layer, under its ninth floor.
TEST(VOXA_CameraManagerTest, FogLayersTheRigHasPassedGoBackToTheirPool) {
    voxa::test::GameFlowWorld game;
    ASSERT_TRUE(game.StartGame());
    auto* controller = VOXA_GameController::Instance();
    VOXA_DataManager::Instance()->SetCurrentLevelID(3);
    controller->CurrentGameMode = VOXA_GameController::GameMode::Level;
    controller->OnRestartGame();
    game.World().Step();
    SceneObject* fogHolder = SceneObject::Find("FogHolder");
    ASSERT_NE(fogHolder, nullptr);
    ASSERT_EQ(fogHolder->GetTransform().ChildCount(), 1);
    const float fogY = fogHolder->GetTransform().GetChild(0)->Position().y;

    // The ball would bring the rig down; here it comes down faster than any ball falls.
    engine::Transform& rig = VOXA_CameraManager::Instance()->mainCamGo->GetTransform();
    for (float y = rig.Position().y; y > fogY - 200.0f; y -= 8.0f) {
        rig.SetPosition({0.0f, y, 127.0f});
        game.World().Step();
    }
    EXPECT_EQ(fogHolder->GetTransform().ChildCount(), 0);
}
