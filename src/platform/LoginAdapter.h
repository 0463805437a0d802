#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/java/JavaValue.h"
#include "platform/IUserCenterApiListener.h"
#include "platform/SdkCallbacks.h"

namespace AndroidInvoke {

class SdkAnswerQueue;

// The game's side of one account request, behind a Java proxy of the SDK's
// UserCenterApiListener. onSuccess(int, String) and onFailed(int, String, int) arrive on the SDK's
// thread and reach their callables unchanged on the main thread; only the first answer of a
// request counts.
class LoginAdapter {
public:
    LoginAdapter(std::shared_ptr<SdkAnswerQueue> queue, std::uint64_t request);

    // The SDK's call on the proxy. Any thread.
    engine::JavaValue Handle(std::string_view method, const std::vector<engine::JavaValue>& args);

    ApiSuccessCallback onSuccessCallback;
    ApiFailureCallback onFailedCallback;
    // Held for the life of the request.
    std::shared_ptr<IUserCenterApiListener> listener;

private:
    bool FirstAnswer(std::string_view method);

    std::shared_ptr<SdkAnswerQueue> queue_;
    std::uint64_t request_;
    std::atomic<bool> answered_{false};
};

}  // namespace AndroidInvoke
