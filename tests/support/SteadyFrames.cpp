/*
 * Measures heap allocations frame by frame once a world has warmed up, and formats them for a
 * test's failure message. The measuring loop turns the counter's running total into per-frame
 * differences, from which the printed list picks the frames above zero.
 */
#include "tests/support/SteadyFrames.h"

#include "tests/support/AllocationCounter.h"

namespace voxa::test {

std::vector<int> FrameAllocations::FramesThatAllocated() const {
    std::vector<int> frames;
    for (std::size_t i = 0; i < perFrame.size(); ++i)
        if (perFrame[i] > 0) frames.push_back(static_cast<int>(i));
    return frames;
}

std::ostream& operator<<(std::ostream& out, const FrameAllocations& a) {
    out << a.count << " allocations; frame: count";
    for (const int frame : a.FramesThatAllocated())
        out << ' ' << frame << ':' << a.perFrame[static_cast<std::size_t>(frame)];
    out << "; sizes of the first:";
    for (const std::size_t size : a.firstSizes)
        out << ' ' << size;
    return out;
}

FrameAllocations AllocationsInSteadyFrames(TestWorld& world, int warmUp, int counted,
                                           const std::function<void(int)>& afterFrame,
                                           HeapCalls calls) {
    world.Step(warmUp);
    FrameAllocations result;
    // Sized before the counter exists, so that this allocation stays out of the count.
    result.perFrame.assign(static_cast<std::size_t>(counted), 0);
    AllocationCounter counter(calls);
    std::uint64_t before = 0;
    for (int frame = 0; frame < counted; ++frame) {
        world.Step();
        const std::uint64_t now = counter.Count();
        // Running totals of 3, 3 and 5 give 3, 0 and 2.
        result.perFrame[static_cast<std::size_t>(frame)] = now - before;
        if (afterFrame) {
            // The callback may allocate, for instance to record notes, without charging the next
            // frame.
            counter.Pause();
            afterFrame(frame);
            counter.Resume();
        }
        before = now;
    }
    result.count = counter.Count();
    result.firstSizes = counter.FirstSizes();
    return result;
}

}  // namespace voxa::test
