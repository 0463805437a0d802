#pragma once

#include <string>

namespace AndroidInvoke {

// Receives the answer of an account request.
class IUserCenterApiListener {
public:
    virtual ~IUserCenterApiListener() = default;
    virtual void onSuccess(int action, const std::string& json) = 0;
    virtual void onFailed(int action, const std::string& json, int code) = 0;
};

}  // namespace AndroidInvoke
