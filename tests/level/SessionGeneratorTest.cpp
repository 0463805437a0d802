#include <gtest/gtest.h>

#include "level/FloorCtrl.h"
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
