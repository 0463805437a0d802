#pragma once

#include <string>

#include "engine/json/JsonReader.h"

namespace AndroidInvoke {

// The SDK's answer to a profile request.
struct GetUserInfo {
    std::string ssoid;
    std::string userName;
    std::string email;
    std::string mobile;
    int channel = 0;
    std::string adId;
};

VOXA_JSON_RECORD(GetUserInfo, ssoid, userName, email, mobile, channel, adId)

}  // namespace AndroidInvoke
