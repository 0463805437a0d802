#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Bullet's heap blocks come from a pool of size classes that keeps the blocks it is given back:
// once a world has met every kind of pair once, a step takes no memory from the heap, although
// Bullet makes and drops arrays and collision algorithms as pairs come and go. Installed once for
// the process, before the first Bullet object is made; thread-safe.
void UseBulletBlockPool();

// One size of block: how many the pool holds (handed out or kept), how many are handed out now
// and how many were at most at once.
struct BulletBlockUse {
    std::size_t blockBytes = 0;  // header included
    std::size_t held = 0;
    std::size_t inUse = 0;
    std::size_t mostInUse = 0;
};

// Every size of block the pool has held one of, smallest first.
std::vector<BulletBlockUse> BulletBlockUses();

// Makes the pool keep at least `spare` blocks of `blockBytes` (a size BulletBlockUses names;
// another size means the class it falls in) beyond those handed out: what a world meets next takes
// them instead of heap memory. Sizes beyond the pool's largest block are refused (false).
bool KeepSpareBulletBlocks(std::size_t blockBytes, std::size_t spare);

// Installs the pool on construction: the first member of an object made of Bullet objects.
struct BulletBlockPoolInUse {
    BulletBlockPoolInUse() { UseBulletBlockPool(); }
};

}  // namespace engine
