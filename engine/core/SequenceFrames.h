#pragma once

#include <cstddef>
#include <span>

namespace engine {

// The memory of sequence coroutines. A sequence's frame goes back to a list of its size class
// when it ends and the next sequence of that size takes it, so that the timed sequences started
// in every frame of play (a floor given back the next frame, debris reset after its clip) take
// nothing from the heap once each size has been seen. Frames above a few kilobytes go to the heap
// and back. One set of lists per thread.
void* TakeSequenceFrame(std::size_t size);
void GiveBackSequenceFrame(void* frame, std::size_t size);

// So many sequences whose frames take `frameBytes` (Sequence::FrameBytes).
struct SequenceFrameNeed {
    std::size_t frameBytes = 0;
    std::size_t count = 0;
};

// Makes frames now until, in each size class, as many wait as the needs of that class add up
// to: that many sequences can start at once later without taking heap memory, however many start
// in one frame. Frames already waiting count; none is given back to the heap.
void KeepSequenceFramesWaiting(std::span<const SequenceFrameNeed> needs);

}  // namespace engine
