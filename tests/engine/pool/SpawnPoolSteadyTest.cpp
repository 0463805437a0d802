// Handing out and taking back instances a pool reserved takes no heap memory, the first time
// included: each instance has its place among those out made with it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/pool/SpawnPool.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

using engine::SceneObject;
using engine::SpawnPool;

namespace {

TEST(SpawnPoolSteadyTest, HandingOutReservedInstancesTakesNoMemory) {
    voxa::test::TestWorld world;
    engine::RegisterPoolComponents();
    SceneObject& owner = SceneObject::Create("Pool");
    owner.SetActive(false);
    SpawnPool& pool = owner.AddComponent<SpawnPool>();
    pool.poolName = "Pieces";
    owner.SetActive(true);
    // A name longer than a string keeps in place: no copy of it may be made on the way.
    SceneObject& source = SceneObject::Create("Piece_With_A_Long_Name");
    SceneObject::Create("Part", &source.GetTransform());
    source.SetActive(false);

    // The pool's scratch lists come to be on a first hand-out of something else.
    SceneObject& other = SceneObject::Create("Other");
    other.SetActive(false);
    SceneObject* warm = pool.Spawn(other);
    ASSERT_TRUE(warm && pool.Despawn(*warm));

    // More than a block of a std::deque, round and round.
    constexpr std::size_t kCount = 40;
    ASSERT_EQ(pool.Reserve(source, kCount), kCount);
    std::vector<SceneObject*> out;
    out.reserve(kCount);
    std::size_t handedOut = 0;
    voxa::test::AllocationCounter heap;
    for (int round = 0; round < 4; ++round) {
        for (std::size_t i = 0; i < kCount; ++i)
            out.push_back(pool.Spawn(source));
        for (SceneObject* instance : out)
            handedOut += instance && pool.Despawn(*instance) ? 1 : 0;
        out.clear();
    }
    const std::uint64_t allocations = heap.Count();
    heap.Pause();
    EXPECT_EQ(handedOut, 4 * kCount);
    EXPECT_EQ(allocations, 0u) << testing::PrintToString(heap.FirstSizes());
    EXPECT_EQ(pool.InstanceCount(source), kCount);
}

}  // namespace
