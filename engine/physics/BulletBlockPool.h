#pragma once

namespace engine {

// Bullet's heap blocks come from a pool of size classes that keeps the blocks it is given back:
// once a world has met every kind of pair once, a step takes no memory from the heap, although
// Bullet makes and drops arrays and collision algorithms as pairs come and go. Installed once for
// the process, before the first Bullet object is made; thread-safe.
void UseBulletBlockPool();

// Installs the pool on construction: the first member of an object made of Bullet objects.
struct BulletBlockPoolInUse {
    BulletBlockPoolInUse() { UseBulletBlockPool(); }
};

}  // namespace engine
