/*
 * Drives the object pool through its cycle: take an object by template name, recycle it, take it
 * again. The fixture writes a small JSON prefab into a temporary folder and mounts that as assets,
 * so GetObj can build column_01. Recycled objects wait under a holder, keyed by their current
 * name, and are handed out before new ones are made.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "framework/PoolClearBall.h"
#include "framework/VOXA_WObjectPool.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

using engine::SceneObject;

// A private assets folder with one template, "column_01".
class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        std::filesystem::create_directories(dir / "VOXA/Prefabs");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the folder is mounted.
        std::ofstream(dir / "VOXA/Prefabs/column_01.prefab.json")
            << R"({"name": "column", "children": [{"name": "Model"}]})";
        engine::Assets::Mount(dir.Path());
        // Members are built before this body runs, so the world already exists when the pool is
        // first read.
        pool = VOXA_WObjectPool::Instance();
    }
    ~ObjectPoolTest() override {
        // Runs before dir and world are destroyed, so no loaded template or mount from this test
        // reaches the next.
        engine::Resources::Clear();
        engine::Assets::UnmountAll();
    }
    voxa::test::TempDir dir;
    voxa::test::TestWorld world;
    VOXA_WObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, RecycledObjectComesBackActive) {
    ASSERT_NE(pool, nullptr);
    SceneObject* column = pool->GetObj("column_01");
    ASSERT_NE(column, nullptr);
    // The name comes from the template key, not from "column" in the file; recycling files the
    // object under it.
    EXPECT_EQ(column->Name(), "column_01");
    EXPECT_NE(column->GetTransform().FindChild("Model"), nullptr);
    pool->RecycleObj(*column);
    EXPECT_FALSE(column->ActiveSelf());
    EXPECT_EQ(column->GetTransform().Parent(), &pool->ObjectPool()->GetTransform());
    EXPECT_EQ(pool->GetObj("column_01"), column);
    EXPECT_TRUE(column->ActiveInHierarchy());  // it stays under the holder until moved
}

TEST_F(ObjectPoolTest, FirstRecycledFirstOutAndRenamedObjectsKeyByNewName) {
    SceneObject* a = pool->GetObj("column_01");
    SceneObject* b = pool->GetObj("column_01");
    pool->RecycleObj(*a);
    pool->RecycleObj(*b);
    EXPECT_EQ(pool->GetObj("column_01"), a);
    EXPECT_EQ(pool->GetObj("column_01"), b);
    b->SetName("renamed");
    pool->RecycleObj(*b);
    EXPECT_EQ(pool->PooledCount("renamed"), 1u);
    EXPECT_EQ(pool->PooledCount("column_01"), 0u);
}

TEST_F(ObjectPoolTest, DestroyedMembersAreSkippedAndMissingTemplatesFailCleanly) {
    SceneObject* a = pool->GetObj("column_01");
    pool->RecycleObj(*a);
    // Destroyed while waiting in the pool, so GetObj meets a dead entry and has to build a new
    // object.
    engine::Destroy(a);
    world.Step();
    SceneObject* fresh = pool->GetObj("column_01");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->ActiveSelf());

    EXPECT_EQ(pool->GetObj("no_such_thing"), nullptr);
    EXPECT_EQ(VOXA_WObjectPool::GetTemplate("no_such_thing"), nullptr);
    EXPECT_TRUE(world.Log().Contains("no template named 'no_such_thing'", spdlog::level::err));
}

TEST_F(ObjectPoolTest, PoolClearBallReturnsItsObjectAfterThreeSeconds) {
    SceneObject* column = pool->GetObj("column_01");
    column->AddComponent<PoolClearBall>();
    world.RunFor(2.9);
    EXPECT_TRUE(column->ActiveSelf());
    // 2.9 plus 0.2 makes 3.1 seconds, just past the limit of three.
    world.RunFor(0.2);
    EXPECT_FALSE(column->ActiveSelf());
    EXPECT_EQ(pool->PooledCount("column_01"), 1u);
}
