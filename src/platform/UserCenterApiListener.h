#pragma once

#include "platform/IUserCenterApiListener.h"
#include "platform/SdkCallbacks.h"

namespace AndroidInvoke {

// The listener of one account request: forwards each answer unchanged to its callable.
class UserCenterApiListener : public IUserCenterApiListener {
public:
    UserCenterApiListener() = default;
    UserCenterApiListener(ApiSuccessCallback onSuccess, ApiFailureCallback onFailed)
        : onSuccessCallback(std::move(onSuccess)), onFailedCallback(std::move(onFailed)) {}

    void onSuccess(int action, const std::string& json) override;
    void onFailed(int action, const std::string& json, int code) override;

    ApiSuccessCallback onSuccessCallback;
    ApiFailureCallback onFailedCallback;
};

}  // namespace AndroidInvoke
