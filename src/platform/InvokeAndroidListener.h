#pragma once

#include "platform/ICallAndroidListener.h"
#include "platform/SdkCallbacks.h"

namespace AndroidInvoke {

// The listener of a rewarded video requested through AndroidManager::InvokeAndroidCallBack.
class InvokeAndroidListener : public ICallAndroidListener {
public:
    InvokeAndroidListener() = default;
    explicit InvokeAndroidListener(StringCallback callback) : callback(std::move(callback)) {}

    void CallBack(const std::string& parameter) override;

    StringCallback callback;
};

}  // namespace AndroidInvoke
