/*
 * Logs the user in and keeps the account data that the SDK returns as JSON. A successful login
 * sends two further requests, one for the token and one for the profile, and each success handler
 * copies its own fields into the account. Failures show a toast and leave the kept data alone.
 * Every handler is bound through a weak pointer, so a late answer cannot reach a destroyed
 * account.
 */
#include "platform/PavorUserManager.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "platform/GetTokenSsoid.h"
#include "platform/GetUserInfo.h"
#include "platform/PavorGame.h"

namespace AndroidInvoke {
namespace {

// Null is the valid JSON text "null": it changes no field but still counts as a success.
// Unreadable covers malformed text and JSON that does not fit the record.
enum class AnswerText { Object, Null, Unreadable };

// Reads an account answer into `record`. The reader's own message is not logged: it may quote the
// answer, and a token answer must never reach the log.
template <class Record>
AnswerText ReadAnswer(const std::string& json, Record& record, const char* what) {
    // Checked first because parse throws on malformed text, while accept just returns false.
    if (nlohmann::json::accept(json)) {
        if (nlohmann::json::parse(json).is_null()) return AnswerText::Null;
        std::string error;
        if (engine::ReadJson(json, record, &error)) return AnswerText::Object;
    }
    // Logs only the length of the answer, never its text.
    spdlog::error(
        "{}: the SDK's answer is not a readable JSON object ({} characters); nothing is "
        "kept",
        what, json.size());
    return AnswerText::Unreadable;
}

}  // namespace

// Shows whether a token is present without giving away its content or length.
std::string MaskedToken(const std::string& token) {
    return token.empty() ? "(none)" : "***";
}

template <class... Args>
auto PavorUserManager::Bind(void (PavorUserManager::*handler)(Args...)) {
    // Binding a strong pointer instead would keep the account alive until the SDK answers. If no
    // shared_ptr owns the object, the weak pointer is empty and its answers are silently dropped,
    // so create it with make_shared.
    return [weak = weak_from_this(), handler](Args... args) {
        if (auto self = weak.lock()) ((*self).*handler)(args...);
    };
}

void PavorUserManager::BeginLogin() {
    PavorGame::DoLogin(Bind(&PavorUserManager::LoginSuccess), Bind(&PavorUserManager::LoginFailed));
}

void PavorUserManager::LoginSuccess(int action, const std::string& json) {
    // Both requests go out at once; the profile does not wait for the token, so neither handler
    // may count on the other having run.
    GetTokenAndSsoid();
    GetUserInfo();
    spdlog::info("登录成功:");
}

void PavorUserManager::LoginFailed(int action, const std::string& json, int code) {
    PavorGame::ShowToast("LoginFailed");
}

void PavorUserManager::GetTokenAndSsoid() {
    PavorGame::DoGetTokenAndSsoid(Bind(&PavorUserManager::GetTokenAndSsoidSuccess),
                                  Bind(&PavorUserManager::GetTokenAndSsoidFailure));
}

void PavorUserManager::GetUserInfo() {
    PavorGame::DoGetUserInfo(Bind(&PavorUserManager::GetUserInfoSuccess),
                             Bind(&PavorUserManager::GetUserInfoFailure));
}

void PavorUserManager::GetTokenAndSsoidSuccess(int action, const std::string& json) {
    // Read into a local record first, so an answer that fails partway leaves the kept fields
    // untouched.
    GetTokenSsoid answer;
    const AnswerText read = ReadAnswer(json, answer, "GetTokenSuccess");
    if (read == AnswerText::Unreadable) return;
    if (read == AnswerText::Object) {
        token = answer.token;
        ssoid = answer.ssoid;
        channel = answer.channel;
        adId = answer.adId;
    }
    // Also reached after a null answer, and then prints the values kept from before.
    spdlog::info("GetTokenSuccess,token:{}   ssoid:{}     channel:{}      adId:{}",
                 MaskedToken(token), ssoid, channel, adId);
}

void PavorUserManager::GetTokenAndSsoidFailure(int action, const std::string& json, int code) {
    PavorGame::ShowToast("Get Token Failure");
}

void PavorUserManager::GetUserInfoSuccess(int action, const std::string& json) {
    AndroidInvoke::GetUserInfo answer;  // the record, not the request of the same name
    const AnswerText read = ReadAnswer(json, answer, "GetUserInfoSuccess");
    if (read == AnswerText::Unreadable) return;
    if (read == AnswerText::Object) {
        // The ssoid, channel and adId stay those of the token answer.
        userName = answer.userName;
        email = answer.email;
        mobile = answer.mobile;
    }
    spdlog::info("GetUserInfoSuccess,userName:{}   email:{}     mobile:{}", userName, email,
                 mobile);
}

void PavorUserManager::GetUserInfoFailure(int action, const std::string& json, int code) {
    PavorGame::ShowToast("Get UserInfo Failure");
}

}  // namespace AndroidInvoke
