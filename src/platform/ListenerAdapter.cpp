/*
 * Receives the SDK's call for one rewarded video, checks the method name, and posts the first
 * answer to the queue under its request number.
 */
#include "platform/ListenerAdapter.h"

#include <spdlog/spdlog.h>

#include "platform/SdkAnswerQueue.h"
#include "platform/SdkArgs.h"

namespace AndroidInvoke {

ListenerAdapter::ListenerAdapter(std::shared_ptr<SdkAnswerQueue> queue, std::uint64_t request)
    : queue_(std::move(queue)), request_(request) {}

engine::JavaValue ListenerAdapter::Handle(std::string_view method,
                                          const std::vector<engine::JavaValue>& args) {
    if (method != "CallBack") {
        spdlog::warn("RewardListener: the SDK called an unknown method '{}'; ignored", method);
        return {};
    }
    std::string parameter = SdkArgs::String(args, 0, "RewardListener.CallBack");
    // The atomic exchange lets just one caller see false, even when two calls arrive together. An
    // unknown method returned earlier and does not use up the answer.
    if (answered_.exchange(true)) {
        spdlog::warn("RewardListener: a second answer '{}' to one rewarded video is ignored",
                     parameter);
        return {};
    }
    // The callable is copied into the job, so the job needs nothing from this adapter when it
    // runs.
    queue_->Post(request_, [callback = callback, parameter = std::move(parameter)] {
        if (callback) callback(parameter);
    });
    return {};
}

}  // namespace AndroidInvoke
