/*
 * Builds levels through the terrain manager and checks the scene, the pools, the log and the game
 * data against the Level table row in use. In a row '|' parts the floors, ';' the grounds of a
 * floor and '&' the objects on a ground, and floors lie 35 units apart going down from zero. Some
 * tests read the loaded table, others put their own in its place before they build. The broken
 * rows share one parameterised test, which expects a refused build to leave nothing spawned. After
 * a teardown the world is stepped before the scene is searched again.
 */
#include <gtest/gtest.h>

#include "data/GroundType.h"
#include "data/Level.h"
#include "engine/physics/BoxCollider.h"
#include "level/FloorCtrl.h"
#include "level/Ground.h"
#include "level/VOXA_RotateCtrl.h"
#include "tests/level/LevelWorld.h"

using engine::SceneObject;
using engine::Transform;

namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
    return VOXA_TerrainManager::GetStringArray(text, separator);
}

// Adds up the children of the ground's slots, where props and obstacles alike are parented, so the
// total can be compared with both cells of the row together.
int ObjectsOn(const Transform& ground) {
    int count = 0;
    for (Transform* slot : VOXA_TerrainManager::GetGroundSlotList(ground))
        count += slot->ChildCount();
    return count;
}

// An empty cell means no objects and is answered without a split; otherwise the pieces are
// counted, so "3&3" gives 2 and "3" gives 1.
int Items(const std::string& cell) {
    return cell.empty() ? 0 : static_cast<int>(Split(cell, '&').size());
}

}  // namespace

class TerrainManagerTest : public voxa::test::LevelWorld {};

TEST_F(TerrainManagerTest, LevelOneIsBuiltAsItsRowSays) {
    ASSERT_TRUE(Terrain().CreateLevel("1"));
    // The expectations are read from the row the builder uses, so they follow changes to the level
    // data; only the diamond check on the first ground is fixed.
    const DataLookup<Level> row = Data().Tables().Get<Level>("1");
    ASSERT_TRUE(row);
    const int n = row->FloorAmount;
    const auto types = Split(row->GroundType, '|');
    const auto rotations = Split(row->GroundRotation, '|');
    const auto props = Split(row->PropPlacement, '|');
    const auto obstacles = Split(row->ObstaclePlacement, '|');

    SceneObject* platform = SceneObject::Find("Platform");
    ASSERT_NE(platform, nullptr);
    EXPECT_NE(platform->GetComponent<VOXA_RotateCtrl>(), nullptr);
    ASSERT_NE(SceneObject::Find("FogHolder"), nullptr);
    EXPECT_EQ(SceneObject::Find("FogHolder")->GetComponent<VOXA_RotateCtrl>(), nullptr);
    // Stops the test on a mismatch, because the loop below indexes the children up to n.
    ASSERT_EQ(platform->GetTransform().ChildCount(), n);
    EXPECT_EQ(Data().CurrentLevelID(), 1);
    EXPECT_EQ(Data().CurrentFloorAmount, n);
    EXPECT_EQ(Data().CurrentBgFiles, row->BgFileName);

    for (int u = 0; u < n; ++u) {
        SCOPED_TRACE("floor " + std::to_string(u + 1));
        const SceneObject& floor = platform->GetTransform().GetChild(u)->Owner();
        EXPECT_EQ(floor.Name(), "Floor " + std::to_string(u + 1));
        EXPECT_FLOAT_EQ(floor.GetTransform().Position().y, -35.0f * static_cast<float>(u));
        // The last floor is the finish. It cannot be broken through, so it has no FloorCtrl and no
        // box collider, and its tag is "Untagged".
        const bool finish = u == n - 1;
        EXPECT_EQ(floor.Tag(), finish ? "Untagged" : "BreakTrigger");
        EXPECT_EQ(floor.GetComponent<FloorCtrl>() == nullptr, finish);
        EXPECT_EQ(floor.GetComponent<engine::BoxCollider>() == nullptr, finish);

        const auto floorTypes = Split(types[u], ';');
        const auto floorRotations = Split(rotations[u], ';');
        const auto floorProps = Split(props[u], ';');
        const auto floorObstacles = Split(obstacles[u], ';');
        ASSERT_EQ(floor.GetTransform().ChildCount(), static_cast<int>(floorTypes.size()));
        for (std::size_t i = 0; i < floorTypes.size(); ++i) {
            const Transform& ground = *floor.GetTransform().GetChild(static_cast<int>(i));
            const auto type = EnumFromInt<GroundType>(std::stoi(floorTypes[i]));
            // A number outside the enum leaves this empty, so the test has to stop before the
            // value is dereferenced.
            ASSERT_TRUE(type);
            EXPECT_EQ(ground.Owner().Name(), *EnumName(*type));
            const glm::quat expected =
                engine::QuatFromEuler({0.0f, std::stof(floorRotations[i]), 0.0f});
            // A quaternion and its negative describe the same rotation, so the absolute dot
            // product is compared with 1 instead of the components.
            EXPECT_NEAR(std::abs(glm::dot(ground.LocalRotation(), expected)), 1.0f, 1e-5f);
            EXPECT_EQ(ObjectsOn(ground), Items(floorProps[i]) + Items(floorObstacles[i]));
        }
    }
    // Level 1 carries diamonds on its first floor's first ground, on distinct slots.
    const Transform& first = *platform->GetTransform().GetChild(0)->GetChild(0);
    for (Transform* slot : VOXA_TerrainManager::GetGroundSlotList(first)) {
        EXPECT_LE(slot->ChildCount(), 1);
        for (Transform* object : slot->Children()) {
            EXPECT_EQ(object->Owner().Name(), "Prop_Diamond");
            EXPECT_EQ(object->LocalPosition(), glm::vec3(0.0f));
        }
    }

    SceneObject* column = SceneObject::Find("column_01");
    ASSERT_NE(column, nullptr);
    // The column stands at the finish's height and is scaled by the whole drop plus 50. With three
    // floors that is y = -70 and a scale of 35 × 2 + 50 = 120.
    EXPECT_FLOAT_EQ(column->GetTransform().Position().y, -35.0f * static_cast<float>(n - 1));
    EXPECT_FLOAT_EQ(column->GetTransform().LocalScale().y, 35.0f * static_cast<float>(n - 1) + 50);
}

// Three floors with the fog cell "1|1" get three layers, each 17.5 below its floor: 0, -35 and -70
// become -17.5, -52.5 and -87.5. The last one lies under the finish and is logged as being between
// floors 3 and 4, although the level has no fourth floor.
TEST_F(TerrainManagerTest, FogLayersFloatHalfwayBelowTheirFloorAndUnderTheFinish) {
    UseLevelTable(
        "test\nLevelID,GameMode,BgFileName,FloorAmount,GroundType,GroundRotation,EventID,"
        "PropPlacement,ObstaclePlacement,FogPlacement\n"
        "int,int,string,int,string,string,string,string,string,string\n"
        "1,0,gamepage_background1,3,6|6|12,0|90|0,,3|;|,|;|,1|1\n");
    world.Log().Clear();
    ASSERT_TRUE(Terrain().CreateLevel("1"));
    const Transform& fog = SceneObject::Find("FogHolder")->GetTransform();
    ASSERT_EQ(fog.ChildCount(), 3);
    EXPECT_FLOAT_EQ(fog.GetChild(0)->LocalPosition().y, -17.5f);
    EXPECT_FLOAT_EQ(fog.GetChild(1)->LocalPosition().y, -52.5f);
    EXPECT_FLOAT_EQ(fog.GetChild(2)->LocalPosition().y, -87.5f);
    EXPECT_EQ(fog.GetChild(0)->Owner().Tag(), "VFX_Fog");
    EXPECT_TRUE(world.Log().Contains("Fog created between floor 1 and 2"));
    EXPECT_TRUE(world.Log().Contains("Fog created between floor 3 and 4"));
    const SceneObject* column = SceneObject::Find("column_01");
    EXPECT_FLOAT_EQ(column->GetTransform().Position().y, -70.0f);
    EXPECT_FLOAT_EQ(column->GetTransform().LocalScale().y, 120.0f);
}

TEST_F(TerrainManagerTest, TearDownGivesEveryPieceBackAndTheNextLevelReusesThem) {
    ASSERT_TRUE(Terrain().CreateLevel("1"));
    const std::size_t grounds = Pool("Grounds").SpawnedCount();
    const std::size_t objects = Pool("GroundObjs").SpawnedCount();
    const std::size_t floors = Pool("Floors").SpawnedCount();
    EXPECT_GT(grounds, 0u);
    EXPECT_GT(objects, 0u);

    Terrain().DestroyLevelObjects();
    world.Step();
    EXPECT_EQ(SceneObject::Find("Platform"), nullptr);
    EXPECT_EQ(SceneObject::Find("FogHolder"), nullptr);
    EXPECT_EQ(SceneObject::Find("column_01"), nullptr);
    // The column is not one of the terrain pools' pieces; it goes back to the general object pool
    // under its own name.
    EXPECT_EQ(VOXA_WObjectPool::Instance()->PooledCount("column_01"), 1u);
    for (const char* pool : {"Floors", "Grounds", "GroundObjs", "Particles"})
        EXPECT_EQ(Pool(pool).SpawnedCount(), 0u) << pool;
    EXPECT_EQ(Pool("Grounds").WaitingCount(), grounds);
    EXPECT_EQ(Pool("GroundObjs").WaitingCount(), objects);
    // The finish floor lost its trigger and goes down with the holder; the others wait.
    EXPECT_EQ(Pool("Floors").WaitingCount(), floors - 1);

    ASSERT_TRUE(Terrain().CreateLevel("1"));
    // None waiting and the same number spawned as before together show that the old grounds were
    // taken up again. Among the floors one has to be new, since only floors - 1 were waiting.
    EXPECT_EQ(Pool("Grounds").WaitingCount(), 0u) << "the rebuild made new grounds";
    EXPECT_EQ(Pool("Grounds").SpawnedCount(), grounds);
    EXPECT_EQ(Pool("Floors").SpawnedCount(), floors);
    // A reused ground could bring along data from its earlier use, so the event id is checked to
    // be empty after the rebuild.
    for (Transform* floor : SceneObject::Find("Platform")->GetTransform().Children())
        for (Transform* ground : floor->Children())
            EXPECT_EQ(ground->Owner().GetComponent<Ground>()->eventID, "");
}

// Each row breaks one rule of the builder; none may leave anything in the scene.
struct BrokenRow {
    const char* what;
    // One data line of the Level table without its line break, which the test appends.
    const char* row;
    // A part of the expected error text; floors and grounds are counted from one in it.
    const char* logged;
};

class BrokenRowTest : public voxa::test::LevelWorld,
                      public ::testing::WithParamInterface<BrokenRow> {};

TEST_P(BrokenRowTest, BuildsNothingAndLogsOneErrorNamingTableRowAndFloor) {
    UseLevelTable(
        std::string("test\nLevelID,GameMode,BgFileName,FloorAmount,GroundType,GroundRotation,"
                    "EventID,PropPlacement,ObstaclePlacement,FogPlacement\n"
                    "int,int,string,int,string,string,string,string,string,string\n") +
        GetParam().row + "\n");
    (void)Data();
    // Drops whatever was logged up to here, including by the Data() call above, so that the count
    // of one error covers CreateLevel alone.
    world.Log().Clear();
    EXPECT_FALSE(Terrain().CreateLevel("1")) << GetParam().what;
    EXPECT_EQ(world.Log().Count(spdlog::level::err), 1u) << GetParam().what;
    EXPECT_TRUE(world.Log().Contains(GetParam().logged, spdlog::level::err)) << GetParam().what;
    EXPECT_EQ(SceneObject::Find("Platform"), nullptr);
    EXPECT_EQ(SceneObject::Find("FogHolder"), nullptr);
    EXPECT_EQ(SceneObject::Find("column_01"), nullptr);
    // The fault may sit on a later floor, such as the type "14" on floor 3, so these zeros also
    // show that the sound floors before it were not left spawned.
    EXPECT_EQ(Pool("Floors").SpawnedCount(), 0u);
    EXPECT_EQ(Pool("Grounds").SpawnedCount(), 0u);
    EXPECT_EQ(Data().CurrentLevelID(), 1);
}

// A number has to be valid as a whole: "9x0" is refused although it begins with a digit. In the
// slot case "3&3" asks for two places on a ground that has one. Four floors wanted against three
// listed concerns the entire row, so that message names no floor.
INSTANTIATE_TEST_SUITE_P(
    Rows, BrokenRowTest,
    ::testing::Values(
        BrokenRow{"malformed rotation on the second floor",
                  "1,0,gamepage_background1,3,6|6|12,0|9x0|0,,|;|,|;|,0|0",
                  "Level row 1 floor 2: the rotation \"9x0\""},
        BrokenRow{"unknown ground type", "1,0,gamepage_background1,3,6|6|14,0|90|0,,||,||,0|0",
                  "Level row 1 floor 3: ground 1 has the type \"14\""},
        BrokenRow{"unknown prop id", "1,0,gamepage_background1,3,6|6|12,0|90|0,,|9|,||,0|0",
                  "Level row 1 floor 2: ground 1: the Prop id \"9\""},
        BrokenRow{"too few slots", "1,0,gamepage_background1,3,1|6|12,0|90|0,,3&3||,||,0|0",
                  "Level row 1 floor 1: ground 1 (ground_30) has 1 slots for 2 props"},
        BrokenRow{"too few floors", "1,0,gamepage_background1,4,6|6|12,0|90|0,,||,||,0|0",
                  "Level row 1: GroundType lists 3 floors; the level needs 4"},
        BrokenRow{"rotations shorter than grounds",
                  "1,0,gamepage_background1,3,6;6|6|12,0|90|0,,;||,;||,0|0",
                  "Level row 1 floor 1: GroundRotation lists 1 grounds"}));

TEST_F(TerrainManagerTest, AnUnknownOrNonNumericLevelIdBuildsNothing) {
    (void)Data();
    world.Log().Clear();
    EXPECT_FALSE(Terrain().CreateLevel("9999"));
    EXPECT_FALSE(Terrain().CreateLevel("story_1"));
    // Two refusals, two errors: a numeric id without a row and an id that is not a number are both
    // reported.
    EXPECT_EQ(world.Log().Count(spdlog::level::err), 2u);
    EXPECT_TRUE(world.Log().Contains("Level row 9999: no such row"));
    EXPECT_EQ(SceneObject::Find("Platform"), nullptr);
}

TEST_F(TerrainManagerTest, AStoryLevelEndsOnTheStoryFinishAndRecordsTheGirlsFloor) {
    ASSERT_TRUE(Terrain().CreateStoryLevel());
    const Transform& platform = SceneObject::Find("Platform")->GetTransform();
    const Transform& finish = *platform.GetChild(platform.ChildCount() - 1);
    ASSERT_GT(finish.ChildCount(), 0);
    for (Transform* ground : finish.Children())
        EXPECT_EQ(ground->Owner().Name(), "ground_End_Story");
    // The girl's floor is counted from one, hence the index one lower below. The assertion also
    // rules out the first floor.
    ASSERT_GT(Data().CurrentFloorOfGirl, 1);
    const Transform& girlFloor = *platform.GetChild(Data().CurrentFloorOfGirl - 1);
    bool found = false;
    for (Transform* ground : girlFloor.Children())
        for (Transform* slot : VOXA_TerrainManager::GetGroundSlotList(*ground))
            for (Transform* object : slot->Children())
                found |= object->Owner().Name() == "Prop_GirlBall";
    EXPECT_TRUE(found);
    EXPECT_EQ(Data().CurrentLevelID(), 1) << "a story level is not a numbered level";
    EXPECT_TRUE(world.Log().Contains("Generated story levelID: story_"));
}

// A table replaced after the start is the one the builder builds from; a text that repeats a
// first cell leaves no table, so nothing is built from what was there before.
TEST_F(TerrainManagerTest, AReplacedLevelTableIsTheOneTheBuilderReads) {
    const std::string header =
        "test\nLevelID,GameMode,BgFileName,FloorAmount,GroundType,GroundRotation,EventID,"
        "PropPlacement,ObstaclePlacement,FogPlacement\n"
        "int,int,string,int,string,string,string,string,string,string\n";
    ASSERT_TRUE(
        Data().ReplaceTable("Level", header + "1,0,gamepage_background1,2,6|12,0|0,,|,|,0|0\n"));
    ASSERT_TRUE(Terrain().CreateLevel("1"));
    EXPECT_EQ(SceneObject::Find("Platform")->GetTransform().ChildCount(), 2);
    Terrain().DestroyLevelObjects();
    // The old platform has to be gone before the second half, or the final search could find it
    // and say nothing about the refused build.
    world.Step();

    world.Log().Clear();
    EXPECT_FALSE(Data().ReplaceTable("Level", header + "1,0,a,1,12,0,,,,0\n1,0,b,1,12,0,,,,0\n"));
    EXPECT_FALSE(Terrain().CreateLevel("1"));
    EXPECT_EQ(SceneObject::Find("Platform"), nullptr);
}
