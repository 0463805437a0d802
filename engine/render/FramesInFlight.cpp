#include "engine/render/FramesInFlight.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// A frame that takes longer than this to finish is let go of: the game goes on rather than hang
// on a driver that lost its fence.
constexpr std::uint64_t kWaitLimitNs = 2'000'000'000;

}  // namespace

FramesInFlight::FramesInFlight(int limit) : limit_(std::max(limit, 1)) {}

FramesInFlight::~FramesInFlight() {
    for (GLsync fence : fences_)
        glDeleteSync(fence);
}

void FramesInFlight::FramePresented() {
    if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) fences_.push_back(fence);
    // The flush hands the frame to the driver now, so it is drawn while the next one is built.
    glFlush();
    while (static_cast<int>(fences_.size()) > limit_) {
        GLsync oldest = fences_.front();
        fences_.pop_front();
        if (glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitLimitNs) ==
            GL_TIMEOUT_EXPIRED)
            spdlog::warn("A frame took longer than {} s to draw", kWaitLimitNs / 1'000'000'000);
        glDeleteSync(oldest);
    }
}

}  // namespace engine
