/*
 * Plays the TowerDemo scene frame by frame and checks the ball against the tower: left alone it
 * bounces on the top floor, a landing throws particles, the camera keeps its offset, and dragging
 * lets it drop. SetUp prepares the component types and modules, loads the scene and keeps pointers
 * to the ball and the tower. The helpers derive floor heights from the tower's own position and
 * spacing, so the expectations follow the scene's data instead of fixed numbers.
 */
#include <gtest/gtest.h>

#include "devtools/DevtoolsComponents.h"
#include "devtools/TowerDemoBall.h"
#include "devtools/TowerDemoTower.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/mesh/MeshComponents.h"
#include "engine/physics/Physics.h"
#include "engine/render/EffectsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/DataSceneSource.h"
#include "tests/support/ShippedAssets.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::SceneObject;

// The developer scene played headless: the physics, the input and the effects of the real
// scene file, without a window.
class TowerDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterMeshComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterEffectsComponents();
        RegisterDevtoolsComponents();
        engine::InstallInput(world.Engine());
        engine::InstallPhysics(world.Engine());
        world.Engine().Scenes().SetSource(&source);
        world.Engine().Scenes().LoadScene(std::string("TowerDemo"));
        // The lookups come after a first frame. A failed assertion here ends SetUp, and GoogleTest
        // then skips the test body, so the tests can use both pointers unchecked.
        world.Step();
        SceneObject* ball = SceneObject::Find("Ball");
        ASSERT_NE(ball, nullptr);
        demoBall = ball->GetComponent<TowerDemoBall>();
        ASSERT_NE(demoBall, nullptr);
        tower = SceneObject::FindObjectOfType<TowerDemoTower>();
        ASSERT_NE(tower, nullptr);
    }

    float BallHeight() const { return demoBall->GetTransform().Position().y; }
    // The height of the top face of floor `index` (0 at the top), as the scene builds the tower.
    float FloorTop(int index) const {
        // Floors go down in equal steps: with the tower at y = 10 and a floorHeight of 3, floor 2
        // has its top at 4.
        return tower->GetTransform().Position().y - tower->floorHeight * static_cast<float>(index);
    }

    // Drags the pointer to the right across the window, `stepPx` a frame.
    void Drag(int frames, float stepPx) {
        // Press and release each get a frame of their own, so Drag(10, 4) takes 12 frames and
        // moves the pointer 40 pixels.
        glm::vec2 at{100.0f, 500.0f};
        engine::Input::InjectPointerDown(at);
        world.Step();
        for (int i = 0; i < frames; ++i) {
            at.x += stepPx;
            engine::Input::InjectPointerMove(at);
            world.Step();
        }
        engine::Input::InjectPointerUp(at);
        world.Step();
    }

    voxa::test::ShippedAssets assets;
    voxa::test::TestWorld world;
    engine::DataSceneSource source;
    TowerDemoBall* demoBall = nullptr;
    TowerDemoTower* tower = nullptr;
};

TEST_F(TowerDemoTest, TheBallKeepsBouncingOnTheTopFloorWhileNobodyDrags) {
    world.RunFor(4.0);
    EXPECT_GE(demoBall->Landings(), 3);
    EXPECT_GT(BallHeight(), FloorTop(0) - tower->thickness)
        << "the ball went through the top floor";
    EXPECT_EQ(world.Log().Count(spdlog::level::err), 0u);
}

TEST_F(TowerDemoTest, ALandingThrowsASplashAndTheCameraFollowsTheBall) {
    engine::ParticleSystem* splash = demoBall->splash.Get();
    ASSERT_NE(splash, nullptr) << "the ball has no splash";
    EXPECT_EQ(splash->ParticleCount(), 0u);
    // Stops at the first landing, while the particles it threw are still new; 120 frames without
    // one fail the assertion below.
    for (int frame = 0; frame < 120 && demoBall->Landings() == 0; ++frame)
        world.Step();
    ASSERT_EQ(demoBall->Landings(), 1);
    EXPECT_GT(splash->ParticleCount(), 0u);
    EXPECT_NEAR(splash->GetTransform().Position().y, FloorTop(0), 0.5f)
        << "the splash is not at the floor";

    world.RunFor(0.5);
    const engine::Transform* camera = demoBall->cameraRig.Get();
    ASSERT_NE(camera, nullptr) << "the ball has no camera to lead";
    EXPECT_NEAR(camera->Position().y - BallHeight(), demoBall->cameraOffset.y, 1e-3);
}

TEST_F(TowerDemoTest, DraggingTurnsTheTowerAndTheBallFallsThroughAGap) {
    float lowest = BallHeight();
    // The loop's bar lies one thickness under floor 1's top, so it is stricter than the final
    // check.
    const float belowTopFloor = FloorTop(1) - tower->thickness;
    // Sweep the tower round in small drags until the gap has passed under the ball.
    for (int drag = 0; drag < 40 && lowest > belowTopFloor; ++drag) {
        Drag(10, 4.0f);
        world.RunFor(0.4);
        // The running minimum keeps a drop that a later bounce would hide.
        lowest = std::min(lowest, BallHeight());
    }
    EXPECT_NE(tower->GetTransform().LocalEulerAngles(), glm::vec3(0.0f));
    EXPECT_LT(lowest, FloorTop(1)) << "the ball never dropped below the first floor";
}

}  // namespace
