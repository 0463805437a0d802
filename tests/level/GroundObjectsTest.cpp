#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Template.h"
#include "level/Diamond.h"
#include "level/InvincibleCapsule.h"
#include "level/LevelPools.h"
#include "level/Thorn.h"
#include "tests/level/LevelWorld.h"

using engine::SceneObject;
using engine::Transform;

namespace {

// Floor 1: a ground_120 at 0 degrees carrying a thorn, a ground_30 at 180 carrying a thorn; floor
// 2: a ground_180 at 0 with a diamond and a capsule; then the finish.
constexpr const char* kObjects =
    "test\nLevelID,GameMode,BgFileName,FloorAmount,GroundType,GroundRotation,EventID,"
    "PropPlacement,ObstaclePlacement,FogPlacement\n"
    "int,int,string,int,string,string,string,string,string,string\n"
    "1,0,gamepage_background1,3,4;1|6|12,0;180|0|0,,;|3&1|,1;1||,0|0\n";

template <class T>
T* FirstOn(const Transform& ground) {
    for (Transform* slot : VOXA_TerrainManager::GetGroundSlotList(ground))
        for (Transform* object : slot->Children())
            if (T* found = object->Owner().GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace

class GroundObjectsTest : public voxa::test::LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        UseLevelTable(kObjects);
        ASSERT_TRUE(Terrain().CreateLevel("1"));
        floor1 = &SceneObject::Find("Floor 1")->GetTransform();
        floor2 = &SceneObject::Find("Floor 2")->GetTransform();
    }
    Transform* floor1 = nullptr;
    Transform* floor2 = nullptr;
};

TEST_F(GroundObjectsTest, AThornSweepsBetweenTheBoundariesOfItsGroundAndOneWithoutRoomStandsStill) {
    Thorn* sweeping = FirstOn<Thorn>(*floor1->GetChild(0));
    Thorn* still = FirstOn<Thorn>(*floor1->GetChild(1));
    ASSERT_NE(sweeping, nullptr);
    ASSERT_NE(still, nullptr);
    world.Step();
    EXPECT_EQ(sweeping->groundParentName, "ground_120");
    EXPECT_FLOAT_EQ(sweeping->maxRotationY, 90.0f);
    EXPECT_TRUE(sweeping->enableRotate);
    EXPECT_FALSE(still->enableRotate);

    // At 5 degrees a second the thorn needs at most about 100 s to cross its 90 free degrees; it
    // must turn back at least once each way within 60 s of game time at a coarse frame step.
    int flips = 0;
    bool lastInverse = sweeping->inverseRotation;
    for (int frame = 0; frame < 600 * 4; ++frame) {
        world.Step(1, 0.1);
        if (sweeping->inverseRotation != lastInverse) {
            ++flips;
            lastInverse = sweeping->inverseRotation;
        }
        // Measured against its slot's cell, the thorn stays on its ground.
        const float turned = sweeping->GetTransform().LocalEulerAngles().y;
        const float wrapped = turned > 180.0f ? turned - 360.0f : turned;
        const float cell = sweeping->GetTransform().Parent()->LocalEulerAngles().y;
        ASSERT_GE(cell + wrapped, -8.0f);
        ASSERT_LE(cell + wrapped, 120.0f - 30.0f + 8.0f);
    }
    EXPECT_GE(flips, 2);
    EXPECT_EQ(still->GetTransform().LocalEulerAngles(), glm::vec3(0.0f));
}

TEST_F(GroundObjectsTest, AThornOnAGroundWithoutANumberLogsAndStandsStill) {
    SceneObject& finish = SceneObject::Create("ground_End_Normal");
    SceneObject& slot = SceneObject::Create("Slot_0", &finish.GetTransform());
    SceneObject* thorn =
        LevelPools::Spawn(LevelPools::kGroundObjs, "Obstacle_Thorn", slot.GetTransform());
    ASSERT_NE(thorn, nullptr);
    world.Step();
    EXPECT_FALSE(thorn->GetComponent<Thorn>()->enableRotate);
    EXPECT_TRUE(world.Log().Contains("Transform name ground_End_Normal format isn't correct",
                                     spdlog::level::err));
}

TEST_F(GroundObjectsTest, TheBallTakesADiamondAndBurstsACapsule) {
    // Turn the tower so that each object's slot lies under the ball in turn.
    SceneObject* platform = SceneObject::Find("Platform");
    Diamond* diamond = FirstOn<Diamond>(*floor2->GetChild(0));
    InvincibleCapsule* capsule = FirstOn<InvincibleCapsule>(*floor2->GetChild(0));
    ASSERT_NE(diamond, nullptr);
    ASSERT_NE(capsule, nullptr);
    auto standUnder = [&](const engine::Component& object) {
        const float cell = object.GetTransform().Parent()->LocalEulerAngles().y;
        platform->GetTransform().SetLocalEulerAngles({0.0f, -(cell + 15.0f), 0.0f});
        // Floor 1 is out of the way: the ball starts just above floor 2.
        return &MakeBall(-35.0f + 6.0f);
    };

    SceneObject* ball = standUnder(*diamond);
    for (int frame = 0; frame < 60 && diamond->modelHolder->ActiveSelf(); ++frame)
        world.Step();
    EXPECT_FALSE(diamond->modelHolder->ActiveSelf());
    EXPECT_TRUE(diamond->acquireEffect->ActiveSelf());
    world.RunFor(0.6);
    EXPECT_TRUE(Pool("GroundObjs").IsSpawned(diamond->Owner()));
    world.RunFor(0.2);
    EXPECT_FALSE(Pool("GroundObjs").IsSpawned(diamond->Owner()));
    EXPECT_FALSE(diamond->acquireEffect->ActiveSelf());
    engine::DestroyImmediate(ball);

    ball = standUnder(*capsule);
    for (int frame = 0; frame < 60 && capsule->capsuleRenderer->IsEnabled(); ++frame)
        world.Step();
    EXPECT_FALSE(capsule->capsuleRenderer->IsEnabled());
    EXPECT_FALSE(capsule->textBox->ActiveSelf());
    EXPECT_TRUE(capsule->particle->IsAlive());
    const float burst = capsule->particle->Duration();
    world.RunFor(burst - 0.1);
    EXPECT_TRUE(Pool("GroundObjs").IsSpawned(capsule->Owner()));
    world.RunFor(0.2);
    EXPECT_FALSE(Pool("GroundObjs").IsSpawned(capsule->Owner()));
    // Whole again for its next placement.
    EXPECT_TRUE(capsule->capsuleRenderer->IsEnabled());
    EXPECT_TRUE(capsule->capsuleCollider->IsEnabled());
    EXPECT_TRUE(capsule->textBox->ActiveSelf());
}

TEST_F(GroundObjectsTest, TheFogRecyclerGivesPassedFogLayersBackToTheirPool) {
    // A fog layer halfway below the top floor, and the recycler above it.
    SceneObject& holder = Terrain().CreateHolder("FogHolder", false);
    SceneObject* fog =
        LevelPools::Spawn(LevelPools::kParticles, "Fog_Adjusted", holder.GetTransform());
    ASSERT_NE(fog, nullptr);
    fog->GetTransform().SetLocalPosition({0.0f, -17.5f, 0.0f});
    const auto recyclerTemplate = VOXA_WObjectPool::GetTemplate("FogRecycler");
    ASSERT_NE(recyclerTemplate, nullptr);
    SceneObject& recycler = recyclerTemplate->Instantiate();
    recycler.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    world.Step();
    EXPECT_TRUE(Pool("Particles").IsSpawned(*fog));
    // It rides down with the view, a little at a time.
    for (int frame = 0; frame < 40 && Pool("Particles").IsSpawned(*fog); ++frame) {
        recycler.GetTransform().Translate({0.0f, -1.0f, 0.0f});
        world.Step();
    }
    EXPECT_FALSE(Pool("Particles").IsSpawned(*fog));
    EXPECT_FALSE(fog->ActiveSelf());
}

TEST_F(GroundObjectsTest, TheGirlBallLeavesHerGroundWhenTheBallTouchesHer) {
    SceneObject& girl = *LevelPools::Spawn(LevelPools::kGroundObjs, "Prop_GirlBall",
                                           *floor2->GetChild(0)->GetChild(5));
    world.Step();
    const float cell = girl.GetTransform().Parent()->LocalEulerAngles().y;
    SceneObject::Find("Platform")
        ->GetTransform()
        .SetLocalEulerAngles({0.0f, -(cell + 15.0f), 0.0f});
    MakeBall(-35.0f + 9.0f);
    for (int frame = 0; frame < 60 && Pool("GroundObjs").IsSpawned(girl); ++frame)
        world.Step();
    EXPECT_FALSE(Pool("GroundObjs").IsSpawned(girl));
}

TEST_F(GroundObjectsTest, AThornPlacedOnAnotherGroundReadsThatGround) {
    Thorn* thorn = FirstOn<Thorn>(*floor1->GetChild(0));
    ASSERT_NE(thorn, nullptr);
    world.Step();
    ASSERT_EQ(thorn->groundParentName, "ground_120");
    ASSERT_TRUE(LevelPools::Despawn(LevelPools::kGroundObjs, thorn->Owner()));
    EXPECT_FALSE(thorn->hasParentName);

    // The ground_180 of floor 2 has free slots; the pool hands the same thorn out again.
    std::vector<Transform*> slots = VOXA_TerrainManager::GetGroundSlotList(*floor2->GetChild(0));
    SceneObject* again = Terrain().CreateObjectOnGround("Obstacle_Thorn", slots);
    ASSERT_EQ(again, &thorn->Owner());
    world.Step();
    EXPECT_EQ(thorn->groundParentName, "ground_180");
    EXPECT_FLOAT_EQ(thorn->maxRotationY, 150.0f);
}
