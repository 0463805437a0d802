/*
 * Plays the host SDK in memory: requests change view_, which a drawer copies out, and answers to
 * listeners are queued so that they go out after the request has returned. Post chooses the queue:
 * worker_ with a clock delay, or frameTimed_, which Tick counts down and then hands to worker_.
 * Tick also runs the count-downs of the video, full-screen advertisements and toasts. The state is
 * shared under mutex_, which is not recursive, so code that holds it must use the private helpers
 * and not the public methods that lock.
 */
#include "platform/DesktopSdkHost.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace AndroidInvoke {
namespace {

// Frame times add up in binary fractions: three frames of 1/60 s may fall short of 0.05 s.
constexpr double kDueSlackSec = 1e-9;

// A null listener is accepted: its answer is dropped here, so requests need not check for one.
void Send(const DesktopSdkHost::Listener& listener, const char* method,
          std::vector<engine::JavaValue> args) {
    if (listener) listener->Invoke(method, args);
}

}  // namespace

DesktopSdkHost::DesktopSdkHost(DesktopSdkOptions options) : options_(std::move(options)) {}

// Frame-timed answers that no Tick or FlushAnswers has released are destroyed here unsent.
DesktopSdkHost::~DesktopSdkHost() = default;

// The match is on the exact, case-sensitive method name, and the set is read when a request
// arrives, so a later SetFailing leaves answers already queued as they are.
bool DesktopSdkHost::Failing(const char* method) const {
    return options_.failing.contains(method);
}

// In frame time an answer stays put until a Tick or FlushAnswers releases it, even with a delay of
// 0; otherwise the worker does the waiting.
void DesktopSdkHost::Post(double delaySec, std::function<void()> answer) {
    if (options_.answersInFrameTime)
        frameTimed_.push_back({delaySec, std::move(answer)});
    else
        worker_.Post(delaySec, std::move(answer));
}

bool DesktopSdkHost::ReleaseFrameTimedAnswers(bool all) {
    // In the order given among those due: answers given with the same delay keep their order.
    bool released = false;
    std::vector<FrameTimedAnswer> waiting;
    // The shorter remaining time goes first: if one tick makes answers with -0.01 s and -0.03 s
    // left both due, the one at -0.03 s is sent first, as it would be by the clock. Sorting also
    // reorders those that keep waiting, which is harmless because a tick takes the same amount off
    // each.
    std::stable_sort(frameTimed_.begin(), frameTimed_.end(),
                     [](const FrameTimedAnswer& a, const FrameTimedAnswer& b) {
                         return a.remainingSec < b.remainingSec;
                     });
    for (FrameTimedAnswer& answer : frameTimed_) {
        if (all || answer.remainingSec <= kDueSlackSec) {
            // The wait is already over, hence the delay of 0. Posting rather than calling keeps
            // the listener off the caller's thread and out of mutex_, which the caller holds.
            worker_.Post(0.0, std::move(answer.send));
            released = true;
        } else {
            waiting.push_back(std::move(answer));
        }
    }
    frameTimed_ = std::move(waiting);
    return released;
}

// The listener and the string are moved into the closure because it runs after the request has
// returned; the other two answer helpers do the same.
void DesktopSdkHost::AnswerVideo(Listener listener, std::string answer, double delaySec) {
    Post(delaySec, [listener = std::move(listener), answer = std::move(answer)] {
        Send(listener, "CallBack", {answer});
    });
}

void DesktopSdkHost::AnswerSuccess(Listener listener, int action, std::string json) {
    Post(options_.answerDelaySec, [listener = std::move(listener), action, json = std::move(json)] {
        Send(listener, "onSuccess", {action, json});
    });
}

// Takes one argument more than a success: "onFailed" also gets kFailureCode after the JSON.
void DesktopSdkHost::AnswerFailure(Listener listener, int action, std::string json) {
    Post(options_.answerDelaySec, [listener = std::move(listener), action, json = std::move(json)] {
        Send(listener, "onFailed", {action, json, kFailureCode});
    });
}

// The checks run in order: a forced failure wins over "not ready", which wins over "busy". A
// refused request is answered after the usual delay, while an accepted one gets no answer until
// the video ends or is closed.
void DesktopSdkHost::ShowRewardVideoAd(Listener listener) {
    std::lock_guard lock(mutex_);
    if (Failing("ShowRewardVideoAd")) {
        AnswerVideo(std::move(listener), kVideoFailed, options_.answerDelaySec);
    } else if (!options_.videoReady) {
        AnswerVideo(std::move(listener), kVideoNotReady, options_.answerDelaySec);
    } else if (video_) {
        // Only the new listener hears "busy"; the playing video keeps its own listener and its
        // count-down.
        AnswerVideo(std::move(listener), kVideoBusy, options_.answerDelaySec);
    } else {
        spdlog::info("Desktop SDK: a rewarded video plays for {} s", options_.videoSec);
        video_ = Video{std::move(listener), options_.videoSec};
        view_.videoShowing = true;
        view_.videoRemainingSec = options_.videoSec;
    }
}

void DesktopSdkHost::CloseVideo() {
    std::lock_guard lock(mutex_);
    // Makes a late or repeated press harmless: once the video has ended its answer is already
    // queued, and a second one must not follow.
    if (!video_) return;
    spdlog::info("Desktop SDK: the rewarded video was closed before its end");
    AnswerVideo(std::move(video_->listener), kVideoClosed, 0.0);
    // Emptying video_ is what lets the next ShowRewardVideoAd play instead of being answered
    // "busy".
    video_.reset();
    view_.videoShowing = false;
    view_.videoRemainingSec = 0.0;
}

void DesktopSdkHost::ShowBannerAd() {
    std::lock_guard lock(mutex_);
    view_.banner = DesktopBanner::Plain;
    view_.nativeBannerHeight = 0;
}

void DesktopSdkHost::ShowNativeBannerAd(int percentHeight) {
    std::lock_guard lock(mutex_);
    view_.banner = DesktopBanner::Native;
    // The height is in thousandths of the screen's, so 250 means a quarter, and values outside 0
    // to 1000 are pulled to the nearer end.
    view_.nativeBannerHeight = std::clamp(percentHeight, 0, 1000);
}

void DesktopSdkHost::closeBannerAd() {
    std::lock_guard lock(mutex_);
    view_.banner = DesktopBanner::None;
    view_.nativeBannerHeight = 0;
}

// There is one full-screen slot: a new advertisement replaces the one showing and restarts the
// count-down with its own length. Takes the lock itself, so callers must not hold it.
void DesktopSdkHost::ShowFullScreen(DesktopFullScreenAd kind, double seconds, const char* method) {
    std::lock_guard lock(mutex_);
    spdlog::info("Desktop SDK: {} shows for {} s", method, seconds);
    view_.fullScreenAd = kind;
    view_.fullScreenRemainingSec = seconds;
}

void DesktopSdkHost::ShowInterstitialAd() {
    // Options() locks, copies and unlocks before ShowFullScreen locks again; holding the mutex
    // across both would deadlock.
    ShowFullScreen(DesktopFullScreenAd::Interstitial, Options().interstitialSec,
                   "ShowInterstitialAd");
}

void DesktopSdkHost::ShowNativeInterstitialAd() {
    ShowFullScreen(DesktopFullScreenAd::NativeInterstitial, Options().interstitialSec,
                   "ShowNativeInterstitialAd");
}

void DesktopSdkHost::ShowSplashAd() {
    ShowFullScreen(DesktopFullScreenAd::Splash, Options().splashSec, "ShowSplashAd");
}

void DesktopSdkHost::ShowNativeAd(int top, int left, int width, int height) {
    std::lock_guard lock(mutex_);
    view_.express = DesktopExpressAd{top, left, width, height, false};
}

void DesktopSdkHost::ShowNativeAdV2(int top, int left, int width, int height) {
    std::lock_guard lock(mutex_);
    view_.express = DesktopExpressAd{top, left, width, height, true};
}

void DesktopSdkHost::closeNativeAd() {
    std::lock_guard lock(mutex_);
    view_.express.reset();
}

void DesktopSdkHost::showToast(const std::string& msg) {
    std::lock_guard lock(mutex_);
    spdlog::info("Desktop SDK toast: {}", msg);
    // toasts and toastRemainingSec_ run in parallel, entry for entry, so they must grow and shrink
    // together.
    view_.toasts.push_back(msg);
    toastRemainingSec_.push_back(options_.toastSec);
}

void DesktopSdkHost::shock(int size, int time) {
    std::lock_guard lock(mutex_);
    spdlog::info("Desktop SDK: vibration of strength {} for {}", size, time);
    view_.lastShock = DesktopShock{size, time};
    // The counter lets a reader of the view tell a new vibration from the last one when both have
    // the same strength and time.
    ++view_.shocks;
}

bool DesktopSdkHost::isReady() const {
    std::lock_guard lock(mutex_);
    return options_.videoReady;
}

std::string DesktopSdkHost::queryPlatform() const {
    std::lock_guard lock(mutex_);
    return options_.channel;
}

void DesktopSdkHost::doLogin(Listener listener) {
    std::lock_guard lock(mutex_);
    if (Failing("doLogin")) {
        AnswerFailure(std::move(listener), kLoginAction, R"({"data":"","code":-1})");
        return;
    }
    // A list of pairs that start with a string becomes a JSON object; with the default profile the
    // text is {"code":0,"data":"desktop-player"}, keys sorted.
    const nlohmann::json answer = {{"data", options_.profile.ssoid}, {"code", 0}};
    AnswerSuccess(std::move(listener), kLoginAction, answer.dump());
}

void DesktopSdkHost::doGetTokenAndSsoid(Listener listener) {
    std::lock_guard lock(mutex_);
    if (Failing("doGetTokenAndSsoid")) {
        AnswerFailure(std::move(listener), kTokenAction, "{}");
        return;
    }
    const DesktopProfile& p = options_.profile;
    const nlohmann::json answer = {
        {"token", p.token}, {"ssoid", p.ssoid}, {"channel", p.channel}, {"adId", p.adId}};
    AnswerSuccess(std::move(listener), kTokenAction, answer.dump());
}

void DesktopSdkHost::doGetUserInfo(Listener listener) {
    std::lock_guard lock(mutex_);
    if (Failing("doGetUserInfo")) {
        AnswerFailure(std::move(listener), kUserInfoAction, "{}");
        return;
    }
    const DesktopProfile& p = options_.profile;
    const nlohmann::json answer = {{"ssoid", p.ssoid},     {"userName", p.userName},
                                   {"email", p.email},     {"mobile", p.mobile},
                                   {"channel", p.channel}, {"adId", p.adId}};
    AnswerSuccess(std::move(listener), kUserInfoAction, answer.dump());
}

// Success is not queued here: the listener is kept until AnswerExit learns the player's choice.
// Only a forced failure is answered straight away, and then no dialogue opens.
void DesktopSdkHost::doExit(Listener listener) {
    std::lock_guard lock(mutex_);
    if (Failing("doExit")) {
        AnswerFailure(std::move(listener), kExitAction, "{}");
        return;
    }
    // A second request while the dialogue shows takes its place.
    exitListener_ = std::move(listener);
    view_.exitDialogShowing = true;
}

void DesktopSdkHost::AnswerExit(bool confirm) {
    std::lock_guard lock(mutex_);
    if (!view_.exitDialogShowing) return;
    view_.exitDialogShowing = false;
    // Staying in the game is no failure of the exit: the dialogue just closes.
    if (confirm) AnswerSuccess(std::move(exitListener_), kExitAction, "{}");
    // On "stay" this lets go of the listener without an answer; after a confirmed exit it has
    // already been moved out.
    exitListener_.reset();
}

void DesktopSdkHost::jumpLeisureSubject() {
    std::lock_guard lock(mutex_);
    view_.page = DesktopPage::FurtherGames;
}

void DesktopSdkHost::showPrivacyPolicy() {
    std::lock_guard lock(mutex_);
    view_.page = DesktopPage::PrivacyPolicy;
}

void DesktopSdkHost::showUserAgreement() {
    std::lock_guard lock(mutex_);
    view_.page = DesktopPage::UserAgreement;
}

void DesktopSdkHost::ClosePage() {
    std::lock_guard lock(mutex_);
    view_.page = DesktopPage::None;
}

// Banners, the express advertisement and toasts do not count, as they leave the game in play.
bool DesktopSdkHost::TakesBackKey() const {
    std::lock_guard lock(mutex_);
    return view_.videoShowing || view_.fullScreenAd != DesktopFullScreenAd::None ||
           view_.page != DesktopPage::None || view_.exitDialogShowing;
}

void DesktopSdkHost::BackKey() {
    bool dialog = false;
    {
        // The lock covers only this read, since AnswerExit and ClosePage take the mutex
        // themselves.
        std::lock_guard lock(mutex_);
        // The exit dialogue is drawn over a page, so it is the one the key answers.
        dialog = view_.exitDialogShowing;
    }
    if (dialog)
        AnswerExit(false);
    else
        ClosePage();
}

void DesktopSdkHost::Tick(double realSec) {
    {
        std::lock_guard lock(mutex_);
        // Must come before the release below: a video that ends in this tick queues its answer
        // with no delay, and so still goes out within the same frame.
        TickCountDowns(realSec);
        for (FrameTimedAnswer& answer : frameTimed_)
            answer.remainingSec -= realSec;
        // Without a due answer the tick ends here and does not wait for the worker. When the clock
        // times the answers, frameTimed_ stays empty and this return is always taken.
        if (!ReleaseFrameTimedAnswers(false)) return;
    }
    // Out of the lock: the answers are sent from the SDK's thread, as ever, but within this frame.
    worker_.Drain();
}

void DesktopSdkHost::TickCountDowns(double realSec) {
    if (video_) {
        video_->remainingSec -= realSec;
        // The view is held at 0 although the count may overshoot: 0.01 s left and a tick of 0.016
        // s gives -0.006.
        view_.videoRemainingSec = std::max(0.0, video_->remainingSec);
        if (video_->remainingSec <= 0.0) {
            spdlog::info("Desktop SDK: the rewarded video was watched to its end");
            AnswerVideo(std::move(video_->listener), "success", 0.0);
            video_.reset();
            view_.videoShowing = false;
        }
    }
    if (view_.fullScreenAd != DesktopFullScreenAd::None) {
        view_.fullScreenRemainingSec -= realSec;
        if (view_.fullScreenRemainingSec <= 0.0) {
            view_.fullScreenAd = DesktopFullScreenAd::None;
            view_.fullScreenRemainingSec = 0.0;
        }
    }
    for (double& remaining : toastRemainingSec_)
        remaining -= realSec;
    // Checking the front is enough because toasts all get the same toastSec, so the oldest runs
    // out first. The loop removes several when one long tick outlasts them.
    while (!toastRemainingSec_.empty() && toastRemainingSec_.front() <= 0.0) {
        toastRemainingSec_.erase(toastRemainingSec_.begin());
        view_.toasts.erase(view_.toasts.begin());
    }
}

DesktopSdkView DesktopSdkHost::View() const {
    std::lock_guard lock(mutex_);
    return view_;
}

void DesktopSdkHost::CopyView(DesktopSdkView& out) const {
    std::lock_guard lock(mutex_);
    out = view_;
}

void DesktopSdkHost::SetFailing(const std::string& method, bool failing) {
    std::lock_guard lock(mutex_);
    if (failing)
        options_.failing.insert(method);
    else
        options_.failing.erase(method);
}

// Affects later requests and isReady; a video already playing runs on.
void DesktopSdkHost::SetVideoReady(bool ready) {
    std::lock_guard lock(mutex_);
    options_.videoReady = ready;
}

void DesktopSdkHost::SetChannel(std::string channel) {
    std::lock_guard lock(mutex_);
    options_.channel = std::move(channel);
}

DesktopSdkOptions DesktopSdkHost::Options() const {
    std::lock_guard lock(mutex_);
    return options_;
}

// Sends waiting answers ahead of their frame time. A video still playing or an open exit dialogue
// has queued no answer yet, so neither is ended by this.
void DesktopSdkHost::FlushAnswers() {
    {
        std::lock_guard lock(mutex_);
        ReleaseFrameTimedAnswers(true);
    }
    // Called without the mutex, because a listener run by the worker may call back into the host,
    // which would then wait for the lock for ever.
    worker_.Drain();
}

}  // namespace AndroidInvoke
