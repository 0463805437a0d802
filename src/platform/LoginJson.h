#pragma once

#include <string>

#include "engine/json/JsonReader.h"

namespace AndroidInvoke {

// The SDK's answer to the login itself; the game keeps nothing of it.
struct LoginJson {
    std::string data;
    int code = 0;
};

VOXA_JSON_RECORD(LoginJson, data, code)

}  // namespace AndroidInvoke
