// What play does in numbers met only late in a long run takes no heap memory once room for it
// was taken up front: many sequences of one kind started in one frame, many objects moved to the
// top of the scene in one frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SequenceFrames.h"
#include "engine/core/Transform.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace {

class Waiter : public engine::Component {
    VOXA_COMPONENT(Waiter, engine::Component)
public:
    int finished = 0;
    engine::Sequence WaitAFrame() {
        co_await engine::NextFrame();
        ++finished;
    }
};

VOXA_DEFINE_COMPONENT(Waiter)

// Far more than the frames made for a size met for the first time, and than the running list's
// first room.
constexpr std::size_t kAtOnce = 400;

TEST(SteadyHeapTest, SequencesGivenRoomUpFrontStartInOneFrameWithoutTakingMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under the address sanitizer every frame goes to the heap and back";
#endif
    voxa::test::TestWorld world;
    engine::RegisterComponent<Waiter>();
    auto& waiter = engine::SceneObject::Create("Waiter").AddComponent<Waiter>();
    const std::size_t frameBytes = waiter.WaitAFrame().FrameBytes();
    ASSERT_GT(frameBytes, 0u);
    world.Step();  // the engine's own first-frame lists
    for (int round = 0; round < 2; ++round) {
        const engine::SequenceFrameNeed needs[] = {{frameBytes, kAtOnce}};
        world.Engine().Sequences().Reserve(needs);
        std::uint64_t allocations = 0;
        {
            voxa::test::AllocationCounter heap;
            for (std::size_t i = 0; i < kAtOnce; ++i)
                waiter.StartSequence(waiter.WaitAFrame());
            world.Step(2);
            allocations = heap.Count();
        }
        EXPECT_EQ(waiter.finished, static_cast<int>(kAtOnce) * (round + 1));
        EXPECT_EQ(allocations, 0u) << "round " << round;
    }
}

TEST(SteadyHeapTest, ObjectsMovedToTheTopAllAtOnceTakeNoMemory) {
    voxa::test::TestWorld world;
    engine::SceneObject& holder = engine::SceneObject::Create("Holder");
    holder.GetTransform().ReserveChildren(kAtOnce);
    std::vector<engine::SceneObject*> pieces;
    for (std::size_t i = 0; i < kAtOnce; ++i)
        pieces.push_back(&engine::SceneObject::Create("Piece", &holder.GetTransform()));
    std::uint64_t allocations = 0;
    {
        voxa::test::AllocationCounter heap;
        for (engine::SceneObject* piece : pieces)
            piece->GetTransform().SetParent(nullptr, true);
        allocations = heap.Count();
    }
    EXPECT_EQ(holder.GetTransform().ChildCount(), 0);
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
