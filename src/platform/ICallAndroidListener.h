#pragma once

#include <string>

namespace AndroidInvoke {

// Receives the answer of a rewarded-video request.
class ICallAndroidListener {
public:
    virtual ~ICallAndroidListener() = default;
    virtual void CallBack(const std::string& parameter) = 0;
};

}  // namespace AndroidInvoke
