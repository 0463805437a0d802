#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "platform/SdkCallbacks.h"

namespace AndroidInvoke {

class AndroidManager;
class PavorUserManager;

// Everything the game asks of the phone's SDK: advertisements, toasts, vibration, the account,
// leaving the game, the legal pages, the page of further games and the channel's name. Each
// operation forwards to the bridge component; before it has started, or once it is gone, the
// call is logged and dropped. Main thread only. The SDK's answers reach the callables on the
// main thread, at most once per request; a callable that refers to a component should hold an
// engine::Ref and test it, since the answer may come after the component is gone.
class PavorGame {
public:
    PavorGame() = delete;

    // The bridge component, set by its start-up; the scene owns it.
    static engine::Ref<AndroidManager> manager;
    // The account, made by the first BeginLogin.
    static std::shared_ptr<PavorUserManager> userManger;

    // Rewarded video: "success" means the user watched it to the end.
    static void OpenAd(StringCallback callback);
    static void OpenAdBanner();
    static void OpenAdNativeBanner(int percentHeight);
    static void CloseAdBanner();
    static void OpenAdInters();
    static void OpenAdNativeInters();
    static void OpenAdSplash();
    // The express advertisement's rectangle in thousandths of the screen (top and height of its
    // height, left and width of its width).
    static void OpenAdExpress(int percentTop, int percentLeft, int percentWidth, int percentHeight);
    static void OpenAdExpressV2(int percentTop, int percentLeft, int percentWidth,
                                int percentHeight);
    static void ClostExpressAd();
    static void ShowToast(const std::string& msg);
    static void Shock(int time, int size);
    // False without the bridge.
    static bool IsAdReady();
    // No string at all without the bridge component; empty without the host activity.
    static std::optional<std::string> GetPlatformName();
    static void DoLogin(ApiSuccessCallback success, ApiFailureCallback failure);
    static void DoGetTokenAndSsoid(ApiSuccessCallback success, ApiFailureCallback failure);
    static void DoGetUserInfo(ApiSuccessCallback success, ApiFailureCallback failure);
    static void DoExit(ApiSuccessCallback success, ApiFailureCallback failure);
    static void JumpLeisureSubject();
    static void ShowPrivacyPolicy();
    static void ShowUserAgreement();

    // Starts the account login (once per account manager).
    static void BeginLogin();

    // Forgets the bridge component and the account (tear-down of a test's world).
    static void Reset();

private:
    // The live bridge component, or null after logging `missingLine`.
    static AndroidManager* Manager(const char* missingLine);
};

}  // namespace AndroidInvoke
