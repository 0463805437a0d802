/*
 * Forwards the game's SDK requests to one bridge component held in a static reference. Each
 * forwarding call first asks Manager for the live component, which logs a line and yields null
 * when there is none, and the request then ends there. BeginLogin works differently: it goes
 * through the shared account object, which comes back to DoLogin here for the actual request.
 */
#include "platform/PavorGame.h"

#include <spdlog/spdlog.h>

#include "platform/AndroidManager.h"
#include "platform/PavorUserManager.h"

namespace AndroidInvoke {
namespace {

// Shared by all the calls that open an advertisement, so this line in the log does not tell which
// of them was dropped.
constexpr const char* kOpenAdMissing = "PavorGame __OpenAd manager is null";

}  // namespace

engine::Ref<AndroidManager> PavorGame::manager;
std::shared_ptr<PavorUserManager> PavorGame::userManger;

// Looks the component up anew on every call, so callers should use the pointer at once and not
// store it: the scene owns the component and may remove it later.
AndroidManager* PavorGame::Manager(const char* missingLine) {
    AndroidManager* m = manager.Get();
    if (!m) spdlog::warn("{}", missingLine);
    return m;
}

void PavorGame::OpenAd(StringCallback callback) {
    // The callable is moved only when a component exists. Without one it is destroyed unused, so
    // the caller gets no answer and must not wait for one.
    if (AndroidManager* m = Manager(kOpenAdMissing)) m->OpenAd(std::move(callback));
}

void PavorGame::OpenAdBanner() {
    if (AndroidManager* m = Manager(kOpenAdMissing)) m->OpenAdBanner();
}

void PavorGame::OpenAdNativeBanner(int percentHeight) {
    if (AndroidManager* m = Manager(kOpenAdMissing)) m->OpenAdNativeBanner(percentHeight);
}

void PavorGame::CloseAdBanner() {
    if (AndroidManager* m = Manager("PavorGame __CloseAdBanner manager is null"))
        m->CloseAdBanner();
}

void PavorGame::OpenAdInters() {
    if (AndroidManager* m = Manager(kOpenAdMissing)) m->OpenAdInters();
}

void PavorGame::OpenAdNativeInters() {
    if (AndroidManager* m = Manager(kOpenAdMissing)) m->OpenAdNativeInters();
}

void PavorGame::OpenAdSplash() {
    if (AndroidManager* m = Manager(kOpenAdMissing)) m->OpenAdSplash();
}

void PavorGame::OpenAdExpress(int percentTop, int percentLeft, int percentWidth,
                              int percentHeight) {
    // Four integers in a row: keep the order top, left, width, height, as the compiler cannot
    // notice a swap.
    if (AndroidManager* m = Manager(kOpenAdMissing))
        m->OpenAdExpress(percentTop, percentLeft, percentWidth, percentHeight);
}

void PavorGame::OpenAdExpressV2(int percentTop, int percentLeft, int percentWidth,
                                int percentHeight) {
    if (AndroidManager* m = Manager(kOpenAdMissing))
        m->OpenAdExpressV2(percentTop, percentLeft, percentWidth, percentHeight);
}

void PavorGame::ClostExpressAd() {
    if (AndroidManager* m = Manager("PavorGame __ClostNativeAd manager is null"))
        m->ClostExpressAd();
}

void PavorGame::ShowToast(const std::string& msg) {
    if (AndroidManager* m = Manager("PavorGame __ShowToast manager is null")) m->ShowToast(msg);
}

void PavorGame::Shock(int time, int size) {
    if (AndroidManager* m = Manager("PavorGame __Shock manager is null")) m->Shock(time, size);
}

bool PavorGame::IsAdReady() {
    AndroidManager* m = Manager("PavorGame __IsAdReady manager is null");
    // The null test comes first and short-circuits. False therefore covers both a missing bridge
    // and an advertisement that is not ready; only the log line tells them apart.
    return m && m->IsAdReady();
}

std::optional<std::string> PavorGame::GetPlatformName() {
    AndroidManager* m = Manager("PavorGame __GetPlatformName manager is null");
    // Keeps a missing component distinct from a component that returns an empty name.
    if (!m) return std::nullopt;
    return m->GetPlatformName();
}

// With no component, neither callable runs, not even the failure one; the same holds for the three
// account and exit requests below.
void PavorGame::DoLogin(ApiSuccessCallback success, ApiFailureCallback failure) {
    if (AndroidManager* m = Manager("PavorGame __DoLogin manager is null"))
        m->DoLogin(std::move(success), std::move(failure));
}

void PavorGame::DoGetTokenAndSsoid(ApiSuccessCallback success, ApiFailureCallback failure) {
    if (AndroidManager* m = Manager("PavorGame __DoGetTokenAndSsoid manager is null"))
        m->DoGetTokenAndSsoid(std::move(success), std::move(failure));
}

void PavorGame::DoGetUserInfo(ApiSuccessCallback success, ApiFailureCallback failure) {
    if (AndroidManager* m = Manager("PavorGame __DoGetUserInfo manager is null"))
        m->DoGetUserInfo(std::move(success), std::move(failure));
}

void PavorGame::DoExit(ApiSuccessCallback success, ApiFailureCallback failure) {
    if (AndroidManager* m = Manager("PavorGame __DoExit manager is null"))
        m->DoExit(std::move(success), std::move(failure));
}

void PavorGame::JumpLeisureSubject() {
    if (AndroidManager* m = Manager("PavorGame __JumpLeisureSubject manager is null"))
        m->JumpLeisureSubject();
}

void PavorGame::ShowPrivacyPolicy() {
    if (AndroidManager* m = Manager("PavorGame __ShowPrivacyPolicy manager is null"))
        m->ShowPrivacyPolicy();
}

void PavorGame::ShowUserAgreement() {
    if (AndroidManager* m = Manager("PavorGame __ShowUserAgreement manager is null"))
        m->ShowUserAgreement();
}

void PavorGame::BeginLogin() {
    // The account must be owned by a shared_ptr, because its answer handlers are bound through
    // weak_from_this. Later calls reuse the same object and the token and profile it has kept.
    if (!userManger) userManger = std::make_shared<PavorUserManager>();
    userManger->BeginLogin();
}

void PavorGame::Reset() {
    manager.Reset();
    // Once the last shared owner lets go, account answers still on their way find their weak
    // pointer expired and do nothing.
    userManger.reset();
}

}  // namespace AndroidInvoke
