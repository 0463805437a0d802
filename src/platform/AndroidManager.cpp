/*
 * Turns the game's advertisement, account and device requests into calls on the host activity
 * through the engine's Java bridge. Requests without a listener go straight through CallActivity.
 * Those with one take a number, wrap an adapter in a Java proxy and pass through SendWithProxy,
 * which keeps the proxy in pending_ under that number. Answers come back by the shared answers_
 * queue and run in DeliverSdkAnswers, which lets the proxy go first. OnCreate has to read the
 * activity before a request can get through: until then HasActivity logs and turns it away.
 */
#include "platform/AndroidManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/java/Java.h"
#include "platform/InvokeAndroidListener.h"
#include "platform/ListenerAdapter.h"
#include "platform/LoginAdapter.h"
#include "platform/OpenAdListener.h"
#include "platform/PavorGame.h"
#include "platform/SdkAnswerQueue.h"
#include "platform/SdkNames.h"
#include "platform/UserCenterApiListener.h"

namespace AndroidInvoke {

VOXA_DEFINE_COMPONENT(AndroidManager)

using engine::JavaArg;
using engine::JavaResultKind;

void AndroidManager::Describe(engine::TypeBuilder<AndroidManager>& t) {
    // Registered under the name the queue declares, so that a call by that name reaches
    // DeliverSdkAnswers, which no other method here calls.
    t.Method(SdkAnswerQueue::kDeliverMethod, &AndroidManager::DeliverSdkAnswers);
}

// The adapters inside the proxies share this queue and may outlive the manager, so the queue is
// held by shared_ptr and is given the component's Id, not a pointer to it.
AndroidManager::AndroidManager() : answers_(std::make_shared<SdkAnswerQueue>(Id())) {}

AndroidManager::~AndroidManager() {
    // Repeats the close in OnDestroy, for a manager that is destroyed without having gone through
    // it.
    answers_->Close();
}

void AndroidManager::OnCreate() {
    if (AndroidManager* running = PavorGame::manager.Get(); running && running != this) {
        // The bridge starts once per process; a copy in a later scene stays idle.
        spdlog::info("AndroidManager: the bridge already runs on '{}'; this one stays idle",
                     running->Owner().Name());
        // AUM stays null on the idle copy, so HasActivity turns away requests made on it, and
        // PavorGame::manager goes on naming the first one.
        return;
    }
    engine::KeepAcrossLoads(Owner());
    Owner().SetName("AndroidManaager");
    const std::shared_ptr<engine::JavaBridge> bridge = engine::Java::Current();
    const engine::JavaClass player = bridge->FindClass(engine::Java::kPlayerClass);
    AUM = bridge->GetStaticObjectField(player, engine::Java::kCurrentActivityField);
    // A missing activity does not stop start-up: the manager is still published below, and later
    // requests are logged and dropped one by one.
    if (!AUM)
        spdlog::error(
            "AndroidManager: the {} Java bridge gave no host activity; the SDK's calls "
            "will be dropped",
            bridge->Name());
    // Set after AUM has been read and before the login begins, so that code reaching the bridge
    // through PavorGame::manager finds it ready.
    PavorGame::manager = this;
    PavorGame::BeginLogin();
}

void AndroidManager::OnDestroy() {
    // Requests still waiting are given up: the queue closes first, then their proxies go with the
    // map, and no callback is run from here.
    answers_->Close();
    pending_.clear();
}

bool AndroidManager::HasActivity() const {
    if (AUM) return true;
    spdlog::warn("!!!AndroidManager AUM is null");
    return false;
}

// Callers check HasActivity first. The result kind counts as part of the method's signature: the
// desktop bridge refuses isReady unless Bool is asked for, so a caller that expects a value has to
// name its kind.
engine::JavaResult AndroidManager::CallActivity(const char* method,
                                                const std::vector<JavaArg>& args,
                                                JavaResultKind result) {
    return engine::Java::Current()->Call(AUM, method, args, result);
}

void AndroidManager::DeliverSdkAnswers() {
    for (SdkAnswerQueue::Answer& answer : answers_->Take()) {
        // The proxy has had its answer; a later call on it is answered by the bridge alone.
        pending_.erase(answer.request);
        // Runs after the erase, so a callback that reads PendingRequests or sends a new request no
        // longer finds this one counted.
        answer.run();
    }
}

void AndroidManager::SendWithProxy(const char* method, std::uint64_t request,
                                   std::unique_ptr<engine::JavaProxy> proxy) {
    // MakeProxy gives null for an interface the back-end does not know; the request then ends here
    // without reaching its callback.
    if (!proxy) {
        spdlog::error("AndroidManager: no listener proxy for {}; the request is dropped", method);
        return;
    }
    // Built while `proxy` still owns the object: after the move below the pointer is null and
    // could not be dereferenced.
    const JavaArg argument(*proxy);
    // Stored before the call, so the proxy is already held if the SDK answers while the call is
    // still running. A failed call will bring no answer to release it, so its entry is removed at
    // once.
    pending_.emplace(request, std::move(proxy));
    if (!CallActivity(method, {argument}).ok) pending_.erase(request);
}

void AndroidManager::RequestReward(StringCallback callback,
                                   std::shared_ptr<ICallAndroidListener> listener) {
    // The number ties the adapter's answer to the proxy in pending_. Counting up from 1 keeps it
    // unique: a first video takes 1, and a login after it takes 2.
    const std::uint64_t request = nextRequest_++;
    auto adapter = std::make_shared<ListenerAdapter>(answers_, request);
    adapter->listener = std::move(listener);
    adapter->callback = std::move(callback);
    // The handler holds the adapter by shared_ptr, so the listener and the callback live as long
    // as the proxy's handler does.
    auto proxy = engine::Java::Current()->MakeProxy(
        kRewardListenerInterface,
        [adapter](std::string_view method, const std::vector<engine::JavaValue>& args) {
            return adapter->Handle(method, args);
        });
    SendWithProxy("ShowRewardVideoAd", request, std::move(proxy));
}

void AndroidManager::OpenAd(StringCallback callback) {
    if (!HasActivity()) return;
    // The listener is given the callback before the next line moves it away; in the other order it
    // would receive a moved-from one.
    auto listener = std::make_shared<OpenAdListener>(callback);
    RequestReward(std::move(callback), std::move(listener));
}

void AndroidManager::InvokeAndroidCallBack(StringCallback action) {
    if (!HasActivity()) return;
    auto listener = std::make_shared<InvokeAndroidListener>(action);
    RequestReward(std::move(action), std::move(listener));
}

// Only builds the proxy; CallAccount sends it. Both callbacks go to the listener first and are
// then moved into the adapter, so the order of these lines matters.
std::unique_ptr<engine::JavaProxy> AndroidManager::LoginSctuet(std::uint64_t request,
                                                               ApiSuccessCallback success,
                                                               ApiFailureCallback failure) {
    auto adapter = std::make_shared<LoginAdapter>(answers_, request);
    adapter->listener = std::make_shared<UserCenterApiListener>(success, failure);
    adapter->onSuccessCallback = std::move(success);
    adapter->onFailedCallback = std::move(failure);
    return engine::Java::Current()->MakeProxy(
        kUserCenterApiListenerInterface,
        [adapter](std::string_view method, const std::vector<engine::JavaValue>& args) {
            return adapter->Handle(method, args);
        });
}

void AndroidManager::CallAccount(const char* method, ApiSuccessCallback success,
                                 ApiFailureCallback failure) {
    if (!HasActivity()) return;
    const std::uint64_t request = nextRequest_++;
    // The same number goes into the adapter and into pending_. The four account calls differ only
    // in the method name they pass here.
    SendWithProxy(method, request, LoginSctuet(request, std::move(success), std::move(failure)));
}

void AndroidManager::OpenAdBanner() {
    if (HasActivity()) CallActivity("ShowBannerAd", {});
}

void AndroidManager::OpenAdNativeBanner(int percentHeight) {
    if (HasActivity()) CallActivity("ShowNativeBannerAd", {percentHeight});
}

void AndroidManager::CloseAdBanner() {
    if (HasActivity()) CallActivity("closeBannerAd", {});
}

void AndroidManager::OpenAdInters() {
    if (HasActivity()) CallActivity("ShowInterstitialAd", {});
}

void AndroidManager::OpenAdNativeInters() {
    if (HasActivity()) CallActivity("ShowNativeInterstitialAd", {});
}

void AndroidManager::OpenAdSplash() {
    if (HasActivity()) CallActivity("ShowSplashAd", {});
}

// All four values are ints, so a signature check cannot notice two of them swapped: the order top,
// left, width, height has to be kept up to the activity.
void AndroidManager::OpenAdExpress(int percentTop, int percentLeft, int percentWidth,
                                   int percentHeight) {
    if (HasActivity())
        CallActivity("ShowNativeAd", {percentTop, percentLeft, percentWidth, percentHeight});
}

void AndroidManager::OpenAdExpressV2(int percentTop, int percentLeft, int percentWidth,
                                     int percentHeight) {
    if (HasActivity())
        CallActivity("ShowNativeAdV2", {percentTop, percentLeft, percentWidth, percentHeight});
}

void AndroidManager::ClostExpressAd() {
    if (HasActivity()) CallActivity("closeNativeAd", {});
}

void AndroidManager::ShowToast(const std::string& msg) {
    if (HasActivity()) CallActivity("showToast", {msg});
}

// Shock(200, 50) reaches the activity as shock(50, 200).
void AndroidManager::Shock(int time, int size) {
    // The SDK takes the strength first.
    if (HasActivity()) CallActivity("shock", {size, time});
}

// The answer is the call's own return value, so no proxy or request number is needed, unlike in
// OpenAd.
bool AndroidManager::IsAdReady() {
    if (!HasActivity()) return false;
    return CallActivity("isReady", {}, JavaResultKind::Bool).AsBool();
}

std::optional<std::string> AndroidManager::GetPlatformName() {
    if (!HasActivity()) return std::string();
    return CallActivity("queryPlatform", {}, JavaResultKind::String).AsString();
}

void AndroidManager::DoLogin(ApiSuccessCallback success, ApiFailureCallback failure) {
    CallAccount("doLogin", std::move(success), std::move(failure));
}

void AndroidManager::DoGetTokenAndSsoid(ApiSuccessCallback success, ApiFailureCallback failure) {
    CallAccount("doGetTokenAndSsoid", std::move(success), std::move(failure));
}

void AndroidManager::DoGetUserInfo(ApiSuccessCallback success, ApiFailureCallback failure) {
    CallAccount("doGetUserInfo", std::move(success), std::move(failure));
}

void AndroidManager::DoExit(ApiSuccessCallback success, ApiFailureCallback failure) {
    CallAccount("doExit", std::move(success), std::move(failure));
}

void AndroidManager::JumpLeisureSubject() {
    if (HasActivity()) CallActivity("jumpLeisureSubject", {});
}

void AndroidManager::ShowPrivacyPolicy() {
    if (HasActivity()) CallActivity("showPrivacyPolicy", {});
}

void AndroidManager::ShowUserAgreement() {
    if (HasActivity()) CallActivity("showUserAgreement", {});
}

}  // namespace AndroidInvoke
