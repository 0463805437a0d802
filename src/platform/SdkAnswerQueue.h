#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Object.h"

namespace AndroidInvoke {

// Carries the SDK's answers from the threads they arrive on to the main thread: each answer waits
// here and a delayed call of the bridge component's delivery method runs it in the next frame.
// Shared by the bridge component and every pending request, so that an answer arriving after the
// component is gone finds a closed queue rather than freed memory.
class SdkAnswerQueue {
public:
    static constexpr const char* kDeliverMethod = "DeliverSdkAnswers";

    struct Answer {
        std::uint64_t request = 0;  // the request it answers
        std::function<void()> run;  // hands the answer to the game's handler
    };

    explicit SdkAnswerQueue(engine::ObjectId deliverer) : deliverer_(deliverer) {}

    // Any thread.
    void Post(std::uint64_t request, std::function<void()> run);
    // Main thread: the answers that have arrived, in arrival order.
    std::vector<Answer> Take();
    // Drops what waits and every later answer.
    void Close();

private:
    std::mutex mutex_;
    std::vector<Answer> pending_;
    engine::ObjectId deliverer_;
    bool closed_ = false;
};

}  // namespace AndroidInvoke
