#pragma once

#include <string>

#include "engine/json/JsonReader.h"

namespace AndroidInvoke {

// The SDK's answer to a token request.
struct GetTokenSsoid {
    std::string token;
    std::string ssoid;
    int channel = 0;
    std::string adId;
};

VOXA_JSON_RECORD(GetTokenSsoid, token, ssoid, channel, adId)

}  // namespace AndroidInvoke
