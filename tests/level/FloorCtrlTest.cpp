#include <gtest/gtest.h>

#include "engine/render/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "level/AnimResetter.h"
#include "level/FloorCtrl.h"
#include "level/Ground.h"
#include "tests/level/LevelWorld.h"

using engine::SceneObject;
using engine::Transform;

namespace {

// A level of two floors: the top one has a diamond and a thorn on its half ring, and a gap over
// the other half; the second is the finish.
constexpr const char* kTwoFloors =
    "test\nLevelID,GameMode,BgFileName,FloorAmount,GroundType,GroundRotation,EventID,"
    "PropPlacement,ObstaclePlacement,FogPlacement\n"
    "int,int,string,int,string,string,string,string,string,string\n"
    "1,0,gamepage_background1,2,6|12,0|0,,3|,1|,0\n";

}  // namespace

class FloorCtrlTest : public voxa::test::LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        UseLevelTable(kTwoFloors);
        ASSERT_TRUE(Terrain().CreateLevel("1"));
        floor = SceneObject::Find("Floor 1");
        ASSERT_NE(floor, nullptr);
        ground = floor->GetTransform().GetChild(0)->Owner().GetComponent<Ground>();
        ASSERT_NE(ground, nullptr);
    }

    // The ground_180 covers [0, 180] of the tower: turned by t, the ball (at angle 0 of the
    // world) sees the tower's angle -t.
    void TurnTower(float degrees) {
        SceneObject::Find("Platform")->GetTransform().SetLocalEulerAngles({0.0f, degrees, 0.0f});
    }

    SceneObject* floor = nullptr;
    Ground* ground = nullptr;
};

TEST_F(FloorCtrlTest, TheBallFallingThroughTheGapBreaksTheFloorAndItsPartsGoBackToThePools) {
    TurnTower(90.0f);  // the ball above the tower's 270 degrees: the gap
    AnimResetter* debris = ground->breakAnimation.Get();
    ASSERT_NE(debris, nullptr);
    EXPECT_FALSE(debris->Owner().ActiveSelf());
    const std::size_t objectsOut = Pool("GroundObjs").SpawnedCount();
    ASSERT_EQ(objectsOut, 2u);

    MakeBall(16.4f);
    for (int frame = 0; frame < 120 && floor->ActiveSelf(); ++frame)
        world.Step();
    EXPECT_FALSE(floor->ActiveSelf()) << "the floor did not break";
    EXPECT_EQ(floor->Name(), "Floor_Empty");
    EXPECT_FALSE(Pool("Floors").IsSpawned(*floor));
    EXPECT_FALSE(Pool("Grounds").IsSpawned(ground->Owner()));
    EXPECT_EQ(Pool("GroundObjs").SpawnedCount(), 0u);
    EXPECT_EQ(Pool("GroundObjs").WaitingCount(), objectsOut);
    EXPECT_EQ(Terrain().InfiniteFloorCount, 1);
    ASSERT_TRUE(ground->vfxHolder);
    EXPECT_EQ(ground->vfxHolder->GetTransform().ChildCount(), 0);

    // The debris flies free of the pooled ground, then comes back under its model, hidden.
    EXPECT_TRUE(debris->Owner().ActiveSelf());
    EXPECT_EQ(debris->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(debris->breakAnimation->IsPlaying());
    world.RunFor(1.0);
    EXPECT_FALSE(debris->Owner().ActiveSelf());
    EXPECT_EQ(debris->GetTransform().Parent(), ground->modelTransform.Get());
    EXPECT_EQ(debris->GetTransform().LocalPosition(), glm::vec3(0.0f));

    // The finish floor neither scores nor breaks.
    for (int frame = 0; frame < 120; ++frame)
        world.Step();
    EXPECT_NE(SceneObject::Find("Floor 2"), nullptr);
    EXPECT_EQ(Terrain().InfiniteFloorCount, 1);
}

TEST_F(FloorCtrlTest, NoFallingSpeedSkipsTheFloorsTrigger) {
    TurnTower(90.0f);
    // From a slow drop to far beyond any bounce: 50 units a physics step.
    for (float speed : {20.0f, 300.0f, 3000.0f}) {
        SCOPED_TRACE(speed);
        Terrain().DestroyLevelObjects();
        ASSERT_TRUE(Terrain().CreateLevel("1"));
        floor = SceneObject::Find("Floor 1");
        TurnTower(90.0f);
        world.Step();
        SceneObject& ball = MakeBall(8.0f);
        ball.GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, -speed, 0.0f});
        for (int frame = 0; frame < 60 && floor->ActiveSelf(); ++frame)
            world.Step();
        EXPECT_FALSE(floor->ActiveSelf());
        engine::DestroyImmediate(&ball);
    }
}

TEST_F(FloorCtrlTest, TheBallLandingOnAGroundBreaksNothing) {
    TurnTower(-60.0f);  // the tower's 60 degrees, away from the objects' slots
    SceneObject& ball = MakeBall(6.0f);
    world.RunFor(1.0);
    EXPECT_TRUE(floor->ActiveSelf());
    EXPECT_GT(ball.GetTransform().Position().y, 0.0f);
    EXPECT_EQ(Terrain().InfiniteFloorCount, 0);
}

TEST_F(FloorCtrlTest, ASmashBreaksOnceCountsABlockAndGroundsComeBackEmptyAndWithoutEvents) {
    ground->SetEventID("3");
    floor->GetComponent<FloorCtrl>()->BreakOnSmash();
    floor->GetComponent<FloorCtrl>()->BreakOnSmash();
    EXPECT_EQ(Terrain().InfiniteFloorCount, 1);
    EXPECT_EQ(Data().CurrentBlockCount, 1);
    EXPECT_EQ(Pool("GroundObjs").SpawnedCount(), 0u);
    EXPECT_EQ(ground->eventID, "");

    // The same ground out of the pool again: its slots are empty.
    SceneObject* again = Terrain().CreateGroundObject("ground_180", floor->GetTransform(), 0.0f);
    ASSERT_EQ(again, &ground->Owner());
    for (Transform* slot : VOXA_TerrainManager::GetGroundSlotList(again->GetTransform()))
        EXPECT_EQ(slot->ChildCount(), 0);
    EXPECT_NE(ground->vfxHolder.Get(), nullptr);
    EXPECT_EQ(ground->modelTransform->GetChild(0), &ground->vfxHolder->GetTransform());
}

TEST_F(FloorCtrlTest, SmashedDebrisWearsTheBallsMaterialUntilItIsReset) {
    auto ballMat = std::make_shared<engine::Material>("ball", "Lit");
    Data().PlayerBallMat = ballMat;
    ASSERT_NE(Data().CurrentDebrisMat, nullptr);
    AnimResetter* debris = ground->breakAnimation.Get();
    ASSERT_FALSE(debris->debrisRenderers.empty());
    floor->GetComponent<FloorCtrl>()->BreakOnSmash();
    for (const auto& piece : debris->debrisRenderers)
        EXPECT_EQ(piece->sharedMaterial, ballMat);
    world.RunFor(1.0);
    for (const auto& piece : debris->debrisRenderers)
        EXPECT_EQ(piece->sharedMaterial, Data().CurrentDebrisMat);

    // A fall through the gap breaks with the ground's own material, whatever the debris wore.
    Terrain().DestroyLevelObjects();
    ASSERT_TRUE(Terrain().CreateLevel("1"));
    Transform* top = SceneObject::Find("Floor 1")->GetTransform().GetChild(0);
    AnimResetter* next = top->Owner().GetComponent<Ground>()->breakAnimation.Get();
    for (const auto& piece : next->debrisRenderers)
        piece->sharedMaterial = ballMat;
    SceneObject::Find("Floor 1")->GetComponent<FloorCtrl>()->BreakAllGrounds(false);
    for (const auto& piece : next->debrisRenderers)
        EXPECT_EQ(piece->sharedMaterial, Data().CurrentDebrisMat);
}
