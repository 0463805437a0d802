#include "engine/app/FramePacer.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

namespace {

constexpr int kFramesToTrustVsync = 30;

}  // namespace

void FramePacer::CheckSwapWaits(Clock::time_point frameStart) {
    if (lastStart_ && observed_ < kFramesToTrustVsync) {
        observedTime_ += frameStart - *lastStart_;
        if (++observed_ == kFramesToTrustVsync) {
            const double meanSec =
                std::chrono::duration<double>(observedTime_).count() / kFramesToTrustVsync;
            if (meanSec < 0.5 / swapHz_) {
                spdlog::info(
                    "The swap does not wait for the display ({:.0f} frames a second at "
                    "{} Hz): frames are paced by sleeping",
                    1.0 / std::max(meanSec, 1e-6), swapHz_);
                swapHz_ = 0;
            }
        }
    }
    lastStart_ = frameStart;
}

std::optional<FramePacer::Clock::time_point> FramePacer::Deadline(int targetFps,
                                                                  Clock::time_point frameStart) {
    if (swapHz_ > 0) CheckSwapWaits(frameStart);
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
