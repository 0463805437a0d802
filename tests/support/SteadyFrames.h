#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace voxa::test {

// What the heap saw during the counted frames of a steady run.
struct FrameAllocations {
    std::uint64_t count = 0;
    std::vector<std::uint64_t> perFrame;  // by counted frame, from 0
    std::vector<std::size_t> firstSizes;

    // The counted frames that allocated.
    std::vector<int> FramesThatAllocated() const;

    friend std::ostream& operator<<(std::ostream& out, const FrameAllocations& a);
};

// Runs `warmUp` frames of `world`, for its pools, caches and lists to reach their size, then
// counts the heap allocations of `counted` more frames. `afterFrame` (given the counted frame's
// number) runs uncounted after each, for a test to note what happened in it; `calls` says which
// heap calls count. Needs tests/support/CountingAllocator.cpp in the test binary.
FrameAllocations AllocationsInSteadyFrames(TestWorld& world, int warmUp, int counted,
                                           const std::function<void(int)>& afterFrame = {},
                                           HeapCalls calls = HeapCalls::All);

}  // namespace voxa::test
