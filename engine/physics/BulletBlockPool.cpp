#include "engine/physics/BulletBlockPool.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VOXA_BLOCKS_POISONED 1
#endif

namespace engine {
namespace {

// Blocks of 2^k bytes, header included, from kSmallestShift to kLargestShift. Larger requests
// (big broadphase arrays, grown rarely) go to the heap and back.
constexpr int kSmallestShift = 5;
constexpr int kLargestShift = 20;
constexpr int kClasses = kLargestShift - kSmallestShift + 1;
constexpr std::uint32_t kDirect = 0xffffffffu;

// Sits in front of every block handed out; 16 bytes keep the block as aligned as malloc's.
struct alignas(16) Header {
    std::uint32_t sizeClass;
};

// A kept block, linked through its header's bytes.
struct FreeBlock {
    FreeBlock* next;
};
static_assert(sizeof(FreeBlock) <= sizeof(Header));

struct ClassCounts {
    std::size_t held = 0;
    std::size_t inUse = 0;
    std::size_t mostInUse = 0;
};

struct Pool {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> free{};
    std::array<ClassCounts, kClasses> counts{};
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // never destroyed: Bullet objects may outlive static teardown
    return *pool;
}

std::size_t BytesOf(std::uint32_t sizeClass) {
    return std::size_t{1} << (kSmallestShift + sizeClass);
}

// Under the address sanitizer a kept block's contents are poisoned (its header, which links it,
// is not): a use of a block after Bullet gave it back is still reported.
void Poison(Header* h, std::uint32_t sizeClass) {
#ifdef VOXA_BLOCKS_POISONED
    ASAN_POISON_MEMORY_REGION(h + 1, BytesOf(sizeClass) - sizeof(Header));
#else
    (void)h;
    (void)sizeClass;
#endif
}

void Unpoison(Header* h, std::uint32_t sizeClass) {
#ifdef VOXA_BLOCKS_POISONED
    ASAN_UNPOISON_MEMORY_REGION(h + 1, BytesOf(sizeClass) - sizeof(Header));
#else
    (void)h;
    (void)sizeClass;
#endif
}

std::uint32_t ClassOf(std::size_t total) {
    std::uint32_t c = 0;
    while ((std::size_t{1} << (kSmallestShift + c)) < total)
        ++c;
    return c;
}

// Counts a block of class `c` handed out and takes a kept one; null when none is kept (the
// caller makes one). Called with the pool's lock held.
Header* TakeKept(Pool& pool, std::uint32_t c) {
    ClassCounts& counts = pool.counts[c];
    counts.mostInUse = std::max(counts.mostInUse, ++counts.inUse);
    FreeBlock* kept = pool.free[c];
    if (kept) pool.free[c] = kept->next;
    return reinterpret_cast<Header*>(kept);
}

void Keep(Pool& pool, Header* h, std::uint32_t c) {
    Poison(h, c);
    auto* block = reinterpret_cast<FreeBlock*>(h);
    block->next = pool.free[c];
    pool.free[c] = block;
}

void* Allocate(std::size_t size) {
    const std::size_t total = size + sizeof(Header);
    Pool& pool = ThePool();
    Header* h = nullptr;
    if (total > (std::size_t{1} << kLargestShift)) {
        h = static_cast<Header*>(std::malloc(total));
        if (!h) return nullptr;
        h->sizeClass = kDirect;
        return h + 1;
    }
    const std::uint32_t c = ClassOf(total);
    {
        const std::lock_guard lock(pool.mutex);
        h = TakeKept(pool, c);
    }
    if (h) {
        Unpoison(h, c);
    } else {
        h = static_cast<Header*>(std::malloc(BytesOf(c)));
        const std::lock_guard lock(pool.mutex);
        if (!h) {
            --pool.counts[c].inUse;
            return nullptr;
        }
        ++pool.counts[c].held;
    }
    h->sizeClass = c;
    return h + 1;
}

void Release(void* p) {
    if (!p) return;
    Header* h = static_cast<Header*>(p) - 1;
    if (h->sizeClass == kDirect) {
        std::free(h);
        return;
    }
    const std::uint32_t c = h->sizeClass;
    Pool& pool = ThePool();
    const std::lock_guard lock(pool.mutex);
    --pool.counts[c].inUse;
    Keep(pool, h, c);
}

}  // namespace

std::vector<BulletBlockUse> BulletBlockUses() {
    std::vector<BulletBlockUse> uses;
    Pool& pool = ThePool();
    const std::lock_guard lock(pool.mutex);
    for (std::uint32_t c = 0; c < kClasses; ++c) {
        const ClassCounts& counts = pool.counts[c];
        if (counts.held > 0)
            uses.push_back({BytesOf(c), counts.held, counts.inUse, counts.mostInUse});
    }
    return uses;
}

bool KeepSpareBulletBlocks(std::size_t blockBytes, std::size_t spare) {
    if (blockBytes > (std::size_t{1} << kLargestShift)) return false;
    const std::uint32_t c = ClassOf(blockBytes);
    Pool& pool = ThePool();
    const std::lock_guard lock(pool.mutex);
    for (ClassCounts& counts = pool.counts[c]; counts.held - counts.inUse < spare; ++counts.held) {
        auto* h = static_cast<Header*>(std::malloc(BytesOf(c)));
        if (!h) return false;
        Keep(pool, h, c);
    }
    return true;
}

void UseBulletBlockPool() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        ThePool();
        // Bullet aligns on top of these (it asks for more and keeps its own offset).
        btAlignedAllocSetCustom(&Allocate, &Release);
    });
}

}  // namespace engine
