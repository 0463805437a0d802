// Bullet's blocks come from a pool that keeps what it is given back: a steady world takes nothing
// more from the heap once its pairs have been met.
#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/physics/BulletBlockPool.h"

namespace {

bool AlignedTo(const void* p, std::uintptr_t alignment) {
    return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

TEST(BulletBlockPoolTest, AFreedBlockIsHandedOutAgainForARequestOfItsSize) {
    engine::UseBulletBlockPool();
    void* first = btAlignedAlloc(100, 16);
    btAlignedFree(first);
    void* second = btAlignedAlloc(90, 16);  // the same size class
    EXPECT_EQ(second, first);
    void* third = btAlignedAlloc(100, 16);  // the class's kept blocks are used up: a new one
    EXPECT_NE(third, second);
    btAlignedFree(second);
    btAlignedFree(third);
}

TEST(BulletBlockPoolTest, BlocksKeepTheAlignmentAskedForAndTheirWholeSize) {
    engine::UseBulletBlockPool();
    // Sizes at the edges of the classes, and one past the largest that goes to the heap itself.
    for (const std::size_t size : {1u, 15u, 16u, 17u, 4080u, 4096u, 1u << 20, (1u << 20) + 1u}) {
        for (const int alignment : {16, 64}) {
            auto* p = static_cast<unsigned char*>(btAlignedAlloc(size, alignment));
            ASSERT_NE(p, nullptr) << size;
            EXPECT_TRUE(AlignedTo(p, alignment)) << size << " at " << alignment;
            std::memset(p, 0xab, size);
            EXPECT_EQ(p[size - 1], 0xab);
            btAlignedFree(p);
        }
    }
}

TEST(BulletBlockPoolTest, ThreadsTakeAndGiveBackBlocksWithoutSharingOne) {
    engine::UseBulletBlockPool();
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    std::vector<std::thread> threads;
    std::vector<int> damaged(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &damaged] {
            std::vector<unsigned char*> held;
            for (int round = 0; round < kRounds; ++round) {
                const std::size_t size = 24 + static_cast<std::size_t>(round % 7) * 40;
                auto* p = static_cast<unsigned char*>(btAlignedAlloc(size, 16));
                std::memset(p, t + 1, size);
                held.push_back(p);
                if (held.size() > 8) {
                    unsigned char* old = held.front();
                    // Another thread writing into a block this one holds would show here.
                    if (old[0] != t + 1 || old[23] != t + 1) ++damaged[t];
                    btAlignedFree(old);
                    held.erase(held.begin());
                }
            }
            for (unsigned char* p : held)
                btAlignedFree(p);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(damaged[t], 0) << "thread " << t;
}

// The use of the class that blocks of `bytes` fall in.
engine::BulletBlockUse UseOf(std::size_t bytes) {
    for (const engine::BulletBlockUse& use : engine::BulletBlockUses())
        if (use.blockBytes >= bytes) return use;
    return {};
}

// Spare blocks kept ahead are what later requests of their size get: the pool makes no block
// while they last, counts what is handed out and keeps its high-water mark.
TEST(BulletBlockPoolTest, SpareBlocksKeptAheadServeRequestsWithoutNewBlocks) {
    engine::UseBulletBlockPool();
    // A request of 400 bytes takes a block of 512 with its header and Bullet's alignment.
    constexpr std::size_t kBlock = 512;
    constexpr std::size_t kSpare = 12;
    // Blocks already handed out do not count as spare.
    std::vector<void*> held;
    for (int i = 0; i < 5; ++i)
        held.push_back(btAlignedAlloc(400, 16));
    ASSERT_TRUE(engine::KeepSpareBulletBlocks(kBlock, kSpare));
    const engine::BulletBlockUse before = UseOf(kBlock);
    ASSERT_EQ(before.blockBytes, kBlock);
    EXPECT_GE(before.held, before.inUse + kSpare);
    std::vector<void*> taken;
    for (std::size_t i = 0; i < kSpare; ++i)
        taken.push_back(btAlignedAlloc(400, 16));
    const engine::BulletBlockUse during = UseOf(kBlock);
    EXPECT_EQ(during.held, before.held) << "a block was made although spare ones were kept";
    EXPECT_EQ(during.inUse, before.inUse + kSpare);
    EXPECT_GE(during.mostInUse, during.inUse);
    for (void* p : taken)
        btAlignedFree(p);
    EXPECT_EQ(UseOf(kBlock).inUse, before.inUse);
    // Keeping the same spare again makes nothing: the blocks given back are the spare.
    ASSERT_TRUE(engine::KeepSpareBulletBlocks(kBlock, kSpare));
    EXPECT_EQ(UseOf(kBlock).held, before.held);
    for (void* p : held)
        btAlignedFree(p);
    // Beyond the largest block the pool keeps nothing.
    EXPECT_FALSE(engine::KeepSpareBulletBlocks(std::size_t{1} << 21, 1));
}

}  // namespace
