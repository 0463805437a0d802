/*
 * Moves answers between threads under one mutex: Post appends and asks for a delayed delivery,
 * Take empties the list in one exchange, and Close turns later posts into drops.
 */
#include "platform/SdkAnswerQueue.h"

#include <spdlog/spdlog.h>

#include "engine/core/DelayedCalls.h"

namespace AndroidInvoke {

void SdkAnswerQueue::Post(std::uint64_t request, std::function<void()> run) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) {
            spdlog::info("An SDK answer came after the bridge component was gone; it is dropped");
            return;
        }
        pending_.push_back(Answer{request, std::move(run)});
    }
    engine::DelayedCalls::Request(deliverer_, kDeliverMethod, 0.0);
}

std::vector<SdkAnswerQueue::Answer> SdkAnswerQueue::Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(pending_, {});
}

void SdkAnswerQueue::Close() {
    // Filled under the lock but destroyed after its release, so destructors of captured objects
    // run unlocked.
    std::vector<Answer> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(pending_);
    }
}

}  // namespace AndroidInvoke
