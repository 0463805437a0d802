#include "engine/app/LargeBlocks.h"

#include <spdlog/spdlog.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void KeepLargeBlocksOutOfTheHeap() {
#if defined(__GLIBC__)
    // Setting the threshold at all also stops glibc from adjusting it (and the trim threshold).
    if (mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes) != 1)
        spdlog::warn("Memory: the C library refused a fixed threshold for large blocks");
#endif
}

}  // namespace engine
