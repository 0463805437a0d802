// The SDK's account answers as the account code reads them: any text is accepted or refused as
// JSON, and a JSON value is read into each of the three answer records.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/FuzzLog.h"
#include "platform/GetTokenSsoid.h"
#include "platform/GetUserInfo.h"
#include "platform/LoginJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    voxa::fuzz::QuietLog();
    const std::string json(reinterpret_cast<const char*>(data), size);
    if (!nlohmann::json::accept(json)) return 0;
    if (nlohmann::json::parse(json).is_null()) return 0;
    std::string error;
    AndroidInvoke::GetTokenSsoid token;
    engine::ReadJson(json, token, &error);
    AndroidInvoke::GetUserInfo user;
    engine::ReadJson(json, user, &error);
    AndroidInvoke::LoginJson login;
    engine::ReadJson(json, login, &error);
    return 0;
}
