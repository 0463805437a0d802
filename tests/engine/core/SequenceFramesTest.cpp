/*
 * Tests the store that recycles memory for sequence frames, first directly and then through
 * running sequences. A frame given back is kept for requests of its size class, and very large
 * ones go back to the heap. Sizes are passed both when taking and when giving back, so the two
 * calls must agree.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SequenceFrames.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(SequenceFramesTest, AFrameGivenBackServesTheNextOfItsSizeOnlyAndNeverTwoAtOnce) {
#if defined(__SANITIZE_ADDRESS__)
    // The pointer comparisons below need frames to be kept and reused, which does not happen in
    // such a build.
    GTEST_SKIP() << "under the address sanitizer every frame goes to the heap and back";
#endif
    void* a = engine::TakeSequenceFrame(100);
    void* b = engine::TakeSequenceFrame(100);
    ASSERT_NE(a, b);
    std::memset(a, 0xab, 100);
    std::memset(b, 0xcd, 100);
    engine::GiveBackSequenceFrame(a, 100);
    void* larger = engine::TakeSequenceFrame(400);
    EXPECT_NE(larger, a) << "a frame was handed out for a larger one";
    std::memset(larger, 0xef, 400);
    void* same = engine::TakeSequenceFrame(120);  // the same size class
    EXPECT_EQ(same, a);
    // The memory of a is in use again as same, and b was never given back, so this has to be a
    // third block.
    void* another = engine::TakeSequenceFrame(100);
    EXPECT_NE(another, a) << "one frame was handed out twice";
    EXPECT_NE(another, b);
    // Frames too large to keep come from the heap and go back to it.
    void* huge = engine::TakeSequenceFrame(1 << 16);
    std::memset(huge, 0, 1 << 16);
    engine::GiveBackSequenceFrame(huge, 1 << 16);
    engine::GiveBackSequenceFrame(b, 100);
    engine::GiveBackSequenceFrame(larger, 400);
    // This returns the memory of a, which must not be given back a second time under its old name.
    // The size is the one it was last taken with.
    engine::GiveBackSequenceFrame(same, 120);
    engine::GiveBackSequenceFrame(another, 100);
}

class Counter : public engine::Component {
    VOXA_COMPONENT(Counter, engine::Component)
public:
    // Its locals start afresh in every run, whatever frame it is given.
    engine::Sequence CountFrames(int frames, int& total) {
        int seen = 0;
        while (seen < frames) {
            co_await engine::NextFrame();
            ++seen;
        }
        // The total is held by reference, so the caller's variable must outlive the sequence.
        total += seen;
    }
};

VOXA_DEFINE_COMPONENT(Counter)

TEST(SequenceFramesTest, SequencesRunOneAfterAnotherInKeptFramesStartAfresh) {
    voxa::test::TestWorld world;
    engine::RegisterComponent<Counter>();
    auto& counter = engine::SceneObject::Create("Counter").AddComponent<Counter>();
    int total = 0;
    for (int round = 1; round <= 3; ++round) {
        counter.StartSequence(counter.CountFrames(2, total));
        counter.StartSequence(counter.CountFrames(3, total));
        // Four steps are enough for the longer sequence, which waits three frames, so both have
        // ended before the next round starts. Each round adds 2 + 3, giving 5, 10 and 15.
        for (int frame = 0; frame < 4; ++frame)
            world.Step();
        EXPECT_EQ(total, 5 * round);
    }
}

}  // namespace
