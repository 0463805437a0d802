#pragma once

#include <deque>

typedef struct __GLsync* GLsync;

namespace engine {

// Keeps the GPU at most `limit` presented frames behind the CPU. A swap that does not wait for
// the picture (an offscreen surface, a software rasteriser with threads of its own) would
// otherwise let the driver queue frame after frame of recorded commands: memory grows with every
// frame queued and input answers come later. After each swap a fence marks the frame's end, and
// the fence of the frame `limit` back is waited for. Needs the GL context current.
class FramesInFlight {
public:
    explicit FramesInFlight(int limit = 1);
    ~FramesInFlight();
    FramesInFlight(const FramesInFlight&) = delete;
    FramesInFlight& operator=(const FramesInFlight&) = delete;

    // Call right after the swap: fences the frame just presented and waits while more frames
    // than the limit are unfinished.
    void FramePresented();

private:
    std::deque<GLsync> fences_;  // oldest first
    int limit_;
};

}  // namespace engine
