#pragma once

#include <cstddef>

namespace engine {

// The memory of sequence coroutines. A sequence's frame goes back to a list of its size class
// when it ends and the next sequence of that size takes it, so that the timed sequences started
// in every frame of play (a floor given back the next frame, debris reset after its clip) take
// nothing from the heap once each size has been seen. Frames above a few kilobytes go to the heap
// and back. One set of lists per thread.
void* TakeSequenceFrame(std::size_t size);
void GiveBackSequenceFrame(void* frame, std::size_t size);

}  // namespace engine
