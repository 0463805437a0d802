#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/physics/SphereCollider.h"
#include "level/EndlessPoolNeeds.h"
#include "level/FloorCtrl.h"
#include "level/LevelLayout.h"
#include "tests/level/LevelWorld.h"

using engine::SceneObject;
using engine::Transform;

class SessionGeneratorTest : public voxa::test::LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        tuning = DataSetter::Instance();
        tuning->sessionFloorAmountRangeMin = 12;
        tuning->sessionFloorAmountRangeMax = 13;
    }

    const Transform& Platform() { return SceneObject::Find("Platform")->GetTransform(); }

    // Breaks the top standing floors the way a smash does, one a frame.
    void BreakFloors(int count) {
        for (int i = 0; i < count; ++i) {
            Transform* top = Platform().GetChild(0);
            ASSERT_NE(top, nullptr);
            top->Owner().GetComponent<FloorCtrl>()->BreakOnSmash();
            world.Step();
        }
    }

    // Breaks the top standing floor as the ball falling through its gap does, one a frame: the
    // floor goes back to its pool the frame after.
    void PassFloors(int count, engine::Collider& ball) {
        for (int i = 0; i < count; ++i) {
            FloorCtrl* top = nullptr;
            for (Transform* floor : Platform().Children())
                if (auto* ctrl = floor->Owner().GetComponent<FloorCtrl>();
                    ctrl && !ctrl->onTrigger) {
                    top = ctrl;
                    break;
                }
            ASSERT_NE(top, nullptr);
            top->OnTriggerEnter(ball);
            world.Step();
        }
    }

    // What the pools of floors, grounds and their objects hold, out and waiting (the fog layers
    // go back when the camera's recycler meets them, and this world has no camera).
    std::map<std::string, std::size_t> PoolSizes() {
        std::map<std::string, std::size_t> sizes;
        for (const char* name : {"Floors", "Grounds", "GroundObjs"})
            sizes[name] = Pool(name).SpawnedCount() + Pool(name).WaitingCount();
        return sizes;
    }

    DataSetter* tuning = nullptr;
};

TEST_F(SessionGeneratorTest, ANewSessionFollowsWhenAllButFiveFloorsAreBroken) {
    Terrain().CreateInfiniteLevel();
    world.Step();
    ASSERT_EQ(Platform().ChildCount(), 12);
    for (int i = 0; i < 12; ++i) {
        const Transform& floor = *Platform().GetChild(i);
        EXPECT_EQ(floor.Owner().Name(), "Floor " + std::to_string(i + 1));
        EXPECT_FLOAT_EQ(floor.Position().y, -35.0f * static_cast<float>(i));
        EXPECT_EQ(floor.Owner().Tag(), "BreakTrigger") << "a session holds no finish floor";
    }
    const SceneObject* column = SceneObject::Find("column_01");
    ASSERT_NE(column, nullptr);
    EXPECT_FLOAT_EQ(column->GetTransform().Position().y, -385.0f);
    EXPECT_FLOAT_EQ(column->GetTransform().LocalScale().y, 35.0f * 17 + 100);
    EXPECT_TRUE(world.Log().Contains("Session from level"));
    EXPECT_TRUE(Data().CurrentBgFiles.starts_with("gamepage_background"));

    BreakFloors(6);
    EXPECT_EQ(Platform().ChildCount(), 6) << "the second session came too early";
    BreakFloors(1);
    ASSERT_EQ(Platform().ChildCount(), 5 + 12);
    const Transform& next = *Platform().GetChild(5);
    EXPECT_EQ(next.Owner().Name(), "Floor 13");
    EXPECT_FLOAT_EQ(next.Position().y, -420.0f);
    EXPECT_EQ(Terrain().InfiniteFloorCount, 7);

    Terrain().DestroyLevelObjects();
    world.Step();
    EXPECT_EQ(SceneObject::Find("Platform"), nullptr);
    Terrain().InfiniteFloorCount = 19;  // the generator has stopped: nothing more is built
    world.Step();
    EXPECT_EQ(SceneObject::Find("Platform"), nullptr);
    EXPECT_EQ(world.Log().Count(spdlog::level::err), 0u);
}

// A fast ball can break two floors in one frame, the one that would have called the next session
// among them: the count passes the mark instead of meeting it, and the next session still comes.
TEST_F(SessionGeneratorTest, TwoFloorsBrokenInOneFrameStillCallTheNextSession) {
    Terrain().CreateInfiniteLevel();
    world.Step();
    ASSERT_EQ(Platform().ChildCount(), 12);
    BreakFloors(6);
    for (int i = 0; i < 2; ++i)
        Platform().GetChild(0)->Owner().GetComponent<FloorCtrl>()->BreakOnSmash();
    world.Step();
    EXPECT_EQ(Terrain().InfiniteFloorCount, 8);
    EXPECT_EQ(Platform().ChildCount(), 4 + 12);
}

// The shipped table holds story rows after the numbered ones; ids must start a new run at the
// last numbered level instead of reaching for the story rows' count.
TEST_F(SessionGeneratorTest, LevelIdsStayWithinTheNumberedLevels) {
    const int numbered = Data().Tables().NumberedLevelCount();
    ASSERT_LT(numbered, Data().GetLevelAmount()) << "the table has no story rows to test with";
    tuning->baseLevelIdRangeMin = numbered - 1;
    tuning->baseLevelIdRangeMax = numbered;
    tuning->intervalNumRangeMin = 1;
    tuning->intervalNumRangeMax = 2;
    Terrain().CreateInfiniteLevel();
    world.Step();
    for (int session = 1; session < 5 && !HasFatalFailure(); ++session)
        BreakFloors(session == 1 ? 7 : 12);
    ASSERT_EQ(world.Log().Count(spdlog::level::err), 0u);
    ASSERT_GT(Platform().ChildCount(), 0);
    const std::string last = Platform().GetChild(Platform().ChildCount() - 1)->Owner().Name();
    EXPECT_EQ(last, "Floor " + std::to_string(5 * 12));
    EXPECT_TRUE(world.Log().Contains("Session from level" + std::to_string(numbered) + " created"));
}

// The pools are filled over the first frames of the endless mode with what any session can hold
// (at once, should the second session come first), and keep that size however many sessions
// follow: no session build after the first makes a piece. By the frames the ball waits before the
// first floor breaks.
class PoolFillTest : public SessionGeneratorTest, public ::testing::WithParamInterface<int> {};

TEST_P(PoolFillTest, ThePoolsReachTheirSizeEarlyAndKeepItThroughEverySession) {
    tuning->sessionFloorAmountRangeMin = 10;
    tuning->sessionFloorAmountRangeMax = 21;
    SceneObject& ball = MakeBall(-5000.0f);
    auto& collider = *ball.GetComponent<engine::SphereCollider>();
    Terrain().CreateInfiniteLevel();
    world.Step();
    const std::map<std::string, std::size_t> first = PoolSizes();
    world.Step(GetParam());

    std::optional<std::map<std::string, std::size_t>> filled;
    if (GetParam() > 0) filled = PoolSizes();
    int sessions = 1;
    for (int floor = 0; floor < 600 && !HasFatalFailure(); ++floor) {
        const int before = Platform().ChildCount();
        PassFloors(1, collider);
        if (Platform().ChildCount() > before && ++sessions == 2 && !filled) filled = PoolSizes();
        if (filled)
            ASSERT_EQ(PoolSizes(), *filled)
                << "after " << floor + 1 << " floors, " << sessions << " sessions";
    }
    EXPECT_GE(sessions, 30);
    ASSERT_TRUE(filled);
    // Filled beyond the first session, and not all in the frame the mode started.
    std::size_t before = 0, after = 0;
    for (const auto& [pool, size] : first) {
        before += size;
        after += filled->at(pool);
        EXPECT_LE(size, filled->at(pool)) << pool;
    }
    EXPECT_LT(before, after);
    EXPECT_EQ(world.Log().Count(spdlog::level::err), 0u);
}

INSTANTIATE_TEST_SUITE_P(FirstBreakAfterFrames, PoolFillTest, ::testing::Values(0, 120));

// Needs by template: the floors of one row that hold most of it in a session, plus those of one
// row that hold most of it among the floors left standing (and, for floors and fog, those given
// back late); finish floors count for nothing, and a row that opens runs may have its top floor
// twice in a session.
TEST_F(SessionGeneratorTest, PoolNeedsTakeEachTemplatesFullestFloorsOfAnyRow) {
    UseLevelTable(
        "test\nLevelID,GameMode,BgFileName,FloorAmount,GroundType,GroundRotation,EventID,"
        "PropPlacement,ObstaclePlacement,FogPlacement\n"
        "int,int,string,int,string,string,string,string,string,string\n"
        // ground_180 by floor 2,1,2; diamonds 2,0,1; a thorn on the second; fog below the first
        "1,0,gamepage_background1,4,6;6|6|6;6|12,0;180|0|0;180|0,,3;3||3;|,;|1|;|,1|0|0\n"
        // ground_180 1,1; two thorns on the first; fog below both
        "2,0,gamepage_background1,3,6|6|12,0|0|0,,||,1&1||,1|1\n");
    LevelLayout layout;
    EndlessPoolNeeds needs(/*sessionFloors=*/2, /*standingFloors=*/1);
    for (const char* id : {"1", "2"}) {
        const DataLookup<Level> row = Data().Tables().Get<Level>(id);
        ASSERT_TRUE(row) << id;
        LayoutError error;
        ASSERT_TRUE(layout.Read(*row, Data().Tables(), {}, error)) << id << ": " << error.message;
        needs.AddRow(layout, /*opensRun=*/std::string(id) == "2");
    }
    std::map<std::string, std::size_t> counts;
    for (const EndlessPoolNeeds::Need& need : needs.Needs())
        counts[std::string(need.pool) + "/" + need.templateName] = need.count;
    const std::map<std::string, std::size_t> expected = {
        {"Floors/Floor_Empty", 2 + 2},         // two floors a session, one standing, one late
        {"Grounds/ground_180", 4 + 2},         // row 1's floors 1 and 3; its floor 1
        {"GroundObjs/Prop_Diamond", 3 + 2},    // the same floors of row 1
        {"GroundObjs/Obstacle_Thorn", 4 + 2},  // row 2's top floor twice; and once standing
        {"Particles/Fog_Adjusted", 2 + 3},     // row 2's top floor twice, and its other floor
    };
    EXPECT_EQ(counts, expected);

    EXPECT_EQ(needs.Reserve(7), 7u);  // a share, as the pools fill over several frames
    EXPECT_EQ(needs.Reserve(), 4u + 6 + 5 + 6 + 5 - 7);
    EXPECT_EQ(Pool("Grounds").WaitingCount("ground_180"), 6u);
    EXPECT_EQ(Pool("GroundObjs").WaitingCount("Prop_Diamond"), 5u);
    EXPECT_EQ(needs.Reserve(), 0u) << "the pools were filled twice";
    EXPECT_EQ(world.Log().Count(spdlog::level::err), 0u);
}

// The rows a session can be cut from, by the tuning's draws of base level and step.
struct RowUseCase {
    int baseMin, baseMax, stepMin, stepMax;
    const char* uses;  // by level id from 1: '.' none, 'c' continues a run, 'O' opens one
};

class SessionRowUseTest : public SessionGeneratorTest,
                          public ::testing::WithParamInterface<RowUseCase> {};

TEST_P(SessionRowUseTest, RowsFollowTheBaseAndStepDraws) {
    const RowUseCase& c = GetParam();
    tuning->baseLevelIdRangeMin = c.baseMin;
    tuning->baseLevelIdRangeMax = c.baseMax;
    tuning->intervalNumRangeMin = c.stepMin;
    tuning->intervalNumRangeMax = c.stepMax;
    const std::vector<SessionRowUse> uses = SessionRowUses(*tuning, 10);
    ASSERT_EQ(uses.size(), 11u);
    std::string shown;
    for (std::size_t id = 1; id < uses.size(); ++id)
        shown += uses[id] == SessionRowUse::Opens       ? 'O'
                 : uses[id] == SessionRowUse::Continues ? 'c'
                                                        : '.';
    EXPECT_EQ(shown, c.uses);
}

INSTANTIATE_TEST_SUITE_P(
    Tunings, SessionRowUseTest,
    ::testing::Values(RowUseCase{5, 10, 4, 6, "....OOOOOc"},     // the shipped tuning
                      RowUseCase{2, 3, 3, 4, ".O..c..c.."},      // one base, one step
                      RowUseCase{4, 4, 0, 0, "...O......"},      // empty ranges: the lower bounds
                      RowUseCase{12, 14, 1, 2, ".........."}));  // bases beyond the rows
