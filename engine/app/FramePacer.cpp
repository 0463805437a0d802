#include "engine/app/FramePacer.h"

namespace engine {

std::optional<FramePacer::Clock::time_point> FramePacer::Deadline(int targetFps,
                                                                  Clock::time_point frameStart) {
    // A display refreshing a little slower than asked (59.94 Hz for 60) still paces well enough.
    if (targetFps <= 0 || (swapHz_ > 0 && targetFps >= swapHz_ - 1)) {
        next_.reset();
        return std::nullopt;
    }
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
    // After a stall (a long load, a dragged window) the grid starts again rather than rushing
    // through the frames it missed.
    if (!next_ || frameStart > *next_ + period) next_ = frameStart;
    *next_ += period;
    return next_;
}

}  // namespace engine
