#pragma once

#include <functional>
#include <string>

namespace AndroidInvoke {

// What the game hands the bridge for the SDK's answers. They run on the main thread.
using StringCallback = std::function<void(const std::string& parameter)>;
using ApiSuccessCallback = std::function<void(int action, const std::string& json)>;
using ApiFailureCallback = std::function<void(int action, const std::string& json, int code)>;

}  // namespace AndroidInvoke
