#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/LargeBlocks.h"

#if defined(__GLIBC__)
#include <malloc.h>

namespace {

void* volatile sink = nullptr;  // keeps the compiler from leaving the blocks out

// Large blocks still get pages of their own after a larger one was freed; left to itself,
// glibc would take every block up to the freed one's size from the heap from then on.
TEST(LargeBlocks, AFreedBlockDoesNotDrawTheNextLargeOnesIntoTheHeap) {
    engine::KeepLargeBlocksOutOfTheHeap();
    sink = std::malloc(8u << 20);
    ASSERT_NE(sink, nullptr);
    std::free(sink);

    const auto ownPagesBefore = mallinfo2().hblks;
    sink = std::malloc(512u << 10);
    ASSERT_NE(sink, nullptr);
    const auto ownPagesDuring = mallinfo2().hblks;
    std::free(sink);
    EXPECT_EQ(ownPagesDuring, ownPagesBefore + 1) << "a 512 KB block came from the heap";
    EXPECT_EQ(mallinfo2().hblks, ownPagesBefore) << "its pages went back when it was freed";
}

}  // namespace
#endif
