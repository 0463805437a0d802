#pragma once

#include "platform/ICallAndroidListener.h"
#include "platform/SdkCallbacks.h"

namespace AndroidInvoke {

// The listener of a rewarded video requested through OpenAd.
class OpenAdListener : public ICallAndroidListener {
public:
    OpenAdListener() = default;
    explicit OpenAdListener(StringCallback callback) : callback(std::move(callback)) {}

    void CallBack(const std::string& parameter) override;

    StringCallback callback;
};

}  // namespace AndroidInvoke
