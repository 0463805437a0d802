/*
 * Counts hook calls to check when a component singleton is set up, refused as a duplicate and torn
 * down. TickScheduler bumps a static counter in Init and another in UnInit, and the fixture zeroes
 * both before each test, since statics outlive the world. A fresh TestWorld per test means the
 * counts are exact totals for the steps shown.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "framework/MonoSingleton.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using engine::SceneObject;

namespace framework_test {

class TickScheduler : public MonoSingleton<TickScheduler> {
    VOXA_COMPONENT(TickScheduler, MonoSingleton<TickScheduler>)

public:
    static inline int inits = 0;
    static inline int unInits = 0;

protected:
    void Init() override { ++inits; }
    void UnInit() override { ++unInits; }
};

VOXA_DEFINE_COMPONENT(TickScheduler)

}  // namespace framework_test

using framework_test::TickScheduler;

class MonoSingletonTest : public ::testing::Test {
protected:
    void SetUp() override { TickScheduler::inits = TickScheduler::unInits = 0; }
    voxa::test::TestWorld world;
};

TEST_F(MonoSingletonTest, AccessorNamesTheObjectAfterTheFullTypeAndInitsTwice) {
    TickScheduler* scheduler = TickScheduler::Instance();
    ASSERT_NE(scheduler, nullptr);
    EXPECT_EQ(scheduler->Owner().Name(), "[framework_test::TickScheduler]");
    EXPECT_EQ(TickScheduler::inits, 2);  // creation hook, then the accessor
    EXPECT_EQ(TickScheduler::Instance(), scheduler);
    EXPECT_EQ(TickScheduler::inits, 2);
}

TEST_F(MonoSingletonTest, SecondCopyDestroysItselfAndTheFirstStaysRegistered) {
    Ref<TickScheduler> first(TickScheduler::Instance());
    SceneObject& other = SceneObject::Create("Other");
    // A Ref turns false once its component is destroyed, so the copy can still be tested after the
    // step; a raw pointer would dangle.
    Ref<TickScheduler> copy(other.AddComponent<TickScheduler>());
    world.Step();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(other.ActiveSelf());  // only the component goes
    EXPECT_EQ(TickScheduler::Instance(), first.Get());
    // Both calls came from the first instance: the rejected copy gets neither Init nor UnInit.
    EXPECT_EQ(TickScheduler::inits, 2);
    EXPECT_EQ(TickScheduler::unInits, 0);
}

TEST_F(MonoSingletonTest, ComponentPlacedFirstRegistersItselfOnce) {
    TickScheduler& placed = SceneObject::Create("Placed").AddComponent<TickScheduler>();
    EXPECT_EQ(TickScheduler::Instance(), &placed);
    // Only the creation hook ran Init here; the accessor found the slot filled and did not add its
    // second call.
    EXPECT_EQ(TickScheduler::inits, 1);
}

TEST_F(MonoSingletonTest, DestructionAndQuitUnInitOnceAndFreeTheSlot) {
    Ref<TickScheduler> first(TickScheduler::Instance());
    engine::DestroyImmediate(&first->Owner());
    EXPECT_EQ(TickScheduler::unInits, 1);
    Ref<TickScheduler> second(TickScheduler::Instance());
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);

    world.Engine().Shutdown();  // OnQuit, then destruction: torn down once
    // The total covers both instances: 1 from the immediate destruction above, 1 from the
    // shutdown.
    EXPECT_EQ(TickScheduler::unInits, 2);
}
