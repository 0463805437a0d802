/*
 * Receives the SDK's calls for one account request and posts the first answer to the queue, with
 * its arguments, for the matching callable. Success and failure share one flag, so whichever comes
 * first shuts out the other.
 */
#include "platform/LoginAdapter.h"

#include <spdlog/spdlog.h>

#include "platform/SdkAnswerQueue.h"
#include "platform/SdkArgs.h"

namespace AndroidInvoke {

LoginAdapter::LoginAdapter(std::shared_ptr<SdkAnswerQueue> queue, std::uint64_t request)
    : queue_(std::move(queue)), request_(request) {}

bool LoginAdapter::FirstAnswer(std::string_view method) {
    // The exchange sets the flag and returns its old value in one atomic step, so of two calls at
    // the same time only one gets true. Call this once per answer, since asking already claims the
    // request.
    if (!answered_.exchange(true)) return true;
    spdlog::warn("UserCenterApiListener: a second answer ({}) to one request is ignored", method);
    return false;
}

engine::JavaValue LoginAdapter::Handle(std::string_view method,
                                       const std::vector<engine::JavaValue>& args) {
    if (method == "onSuccess") {
        const int action = SdkArgs::Int(args, 0, "UserCenterApiListener.onSuccess");
        std::string json = SdkArgs::String(args, 1, "UserCenterApiListener.onSuccess");
        if (!FirstAnswer(method)) return {};
        // The job owns copies of the callable and the text, because it runs after this call has
        // returned and must not rely on the SDK's arguments or on this adapter.
        queue_->Post(request_, [callback = onSuccessCallback, action, json = std::move(json)] {
            if (callback) callback(action, json);
        });
    } else if (method == "onFailed") {
        const int action = SdkArgs::Int(args, 0, "UserCenterApiListener.onFailed");
        std::string json = SdkArgs::String(args, 1, "UserCenterApiListener.onFailed");
        const int code = SdkArgs::Int(args, 2, "UserCenterApiListener.onFailed");
        if (!FirstAnswer(method)) return {};
        queue_->Post(request_, [callback = onFailedCallback, action, json = std::move(json), code] {
            if (callback) callback(action, json, code);
        });
    } else {
        spdlog::warn("UserCenterApiListener: the SDK called an unknown method '{}'; ignored",
                     method);
    }
    return {};
}

}  // namespace AndroidInvoke
