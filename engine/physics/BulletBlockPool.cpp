#include "engine/physics/BulletBlockPool.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>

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

// A kept block, linked through its own first bytes.
struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> free{};
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // never destroyed: Bullet objects may outlive static teardown
    return *pool;
}

std::uint32_t ClassOf(std::size_t total) {
    std::uint32_t c = 0;
    while ((std::size_t{1} << (kSmallestShift + c)) < total)
        ++c;
    return c;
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
        if (FreeBlock* kept = pool.free[c]) {
            pool.free[c] = kept->next;
            h = reinterpret_cast<Header*>(kept);
        }
    }
    if (!h) {
        h = static_cast<Header*>(std::malloc(std::size_t{1} << (kSmallestShift + c)));
        if (!h) return nullptr;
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
    auto* block = reinterpret_cast<FreeBlock*>(h);
    Pool& pool = ThePool();
    const std::lock_guard lock(pool.mutex);
    block->next = pool.free[c];
    pool.free[c] = block;
}

}  // namespace

void UseBulletBlockPool() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        ThePool();
        // Bullet aligns on top of these (it asks for more and keeps its own offset).
        btAlignedAllocSetCustom(&Allocate, &Release);
    });
}

}  // namespace engine
