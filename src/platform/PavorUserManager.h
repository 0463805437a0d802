#pragma once

#include <memory>
#include <string>

namespace AndroidInvoke {

// The player's account at the SDK: logs in once at start-up, then asks for the login's token and
// for the profile, and keeps the answers in memory for the life of the process. Held through a
// shared pointer: the SDK's answers reach it through weak handles, so an answer that comes after
// it is gone is dropped.
class PavorUserManager : public std::enable_shared_from_this<PavorUserManager> {
public:
    std::string token;
    std::string ssoid;
    int channel = 0;
    std::string adId;
    std::string userName;
    std::string email;
    std::string mobile;

    void BeginLogin();

private:
    void LoginSuccess(int action, const std::string& json);
    void LoginFailed(int action, const std::string& json, int code);
    void GetTokenAndSsoidSuccess(int action, const std::string& json);
    void GetTokenAndSsoidFailure(int action, const std::string& json, int code);
    void GetUserInfoSuccess(int action, const std::string& json);
    void GetUserInfoFailure(int action, const std::string& json, int code);
    void GetTokenAndSsoid();
    void GetUserInfo();

    // Binds a handler to this manager through a weak handle.
    template <class... Args>
    auto Bind(void (PavorUserManager::*handler)(Args...));
};

// The token shown in the log in its place: never any of its characters.
std::string MaskedToken(const std::string& token);

}  // namespace AndroidInvoke
