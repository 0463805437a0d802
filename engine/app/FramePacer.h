#pragma once

#include <chrono>
#include <optional>

namespace engine {

// Keeps the windowed frame loop to the game's target frame rate. When the buffer swap already
// waits for a display refresh at (about) that rate, the swap paces the loop and nothing sleeps;
// otherwise each frame is given a deadline on a steady grid, so that short and long frames even
// out instead of drifting.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The refresh rate the swap waits for; 0 when it does not wait (no vsync).
    void SetSwapRate(int hz) { swapHz_ = hz; }
    int SwapRate() const { return swapHz_; }

    // When the frame after the one that began at `frameStart` should begin; nothing when the
    // loop should go straight on (no target, or the swap paces it). A swap said to wait that lets
    // frames through at more than twice its rate is not trusted after a few frames: from then
    // on the loop sleeps.
    std::optional<Clock::time_point> Deadline(int targetFps, Clock::time_point frameStart);

private:
    void CheckSwapWaits(Clock::time_point frameStart);

    int swapHz_ = 0;
    std::optional<Clock::time_point> next_;
    std::optional<Clock::time_point> lastStart_;
    int observed_ = 0;
    Clock::duration observedTime_{};
};

}  // namespace engine
