#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/java/JavaArg.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxy.h"
#include "engine/java/JavaResult.h"
#include "platform/SdkCallbacks.h"

namespace AndroidInvoke {

class ICallAndroidListener;
class SdkAnswerQueue;

// The bridge to the host application's SDK: holds the host activity and performs every call on
// it through the engine's Java bridge. Starts once, in the first scene that holds it, and stays
// for the life of the process. The proxies of requests still waiting for their answer are kept
// here (a proxy that goes away can no longer be answered) and let go once answered.
class AndroidManager : public engine::Component {
    VOXA_COMPONENT(AndroidManager, engine::Component)
public:
    static void Describe(engine::TypeBuilder<AndroidManager>& t);

    AndroidManager();
    ~AndroidManager() override;

    // The host activity; null until start-up has read it.
    engine::JavaObject AUM;

    void OpenAd(StringCallback callback);
    // The same as OpenAd, through an InvokeAndroidListener.
    void InvokeAndroidCallBack(StringCallback action);
    void OpenAdBanner();
    void OpenAdNativeBanner(int percentHeight);
    void CloseAdBanner();
    void OpenAdInters();
    void OpenAdNativeInters();
    void OpenAdSplash();
    void OpenAdExpress(int percentTop, int percentLeft, int percentWidth, int percentHeight);
    void OpenAdExpressV2(int percentTop, int percentLeft, int percentWidth, int percentHeight);
    void ClostExpressAd();
    void ShowToast(const std::string& msg);
    void Shock(int time, int size);
    bool IsAdReady();
    // Empty without the host activity; none when the SDK answers null or the call fails.
    std::optional<std::string> GetPlatformName();
    void DoLogin(ApiSuccessCallback success, ApiFailureCallback failure);
    void DoGetTokenAndSsoid(ApiSuccessCallback success, ApiFailureCallback failure);
    void DoGetUserInfo(ApiSuccessCallback success, ApiFailureCallback failure);
    void DoExit(ApiSuccessCallback success, ApiFailureCallback failure);
    void JumpLeisureSubject();
    void ShowPrivacyPolicy();
    void ShowUserAgreement();

    // Requests whose answer has not come yet.
    std::size_t PendingRequests() const { return pending_.size(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    // The answers that have come from the SDK's threads, run on the main thread.
    void DeliverSdkAnswers();

    // True when the host activity is there; logs otherwise.
    bool HasActivity() const;
    engine::JavaResult CallActivity(const char* method, const std::vector<engine::JavaArg>& args,
                                    engine::JavaResultKind result = engine::JavaResultKind::Void);
    // A rewarded-video request whose answer reaches `callback`.
    void RequestReward(StringCallback callback, std::shared_ptr<ICallAndroidListener> listener);
    // The proxy of the account calls.
    std::unique_ptr<engine::JavaProxy> LoginSctuet(std::uint64_t request,
                                                   ApiSuccessCallback success,
                                                   ApiFailureCallback failure);
    void CallAccount(const char* method, ApiSuccessCallback success, ApiFailureCallback failure);
    // Calls `method` with the request's proxy and keeps the proxy until it is answered.
    void SendWithProxy(const char* method, std::uint64_t request,
                       std::unique_ptr<engine::JavaProxy> proxy);

    std::shared_ptr<SdkAnswerQueue> answers_;
    std::unordered_map<std::uint64_t, std::unique_ptr<engine::JavaProxy>> pending_;
    std::uint64_t nextRequest_ = 1;
};

}  // namespace AndroidInvoke
