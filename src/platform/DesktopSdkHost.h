#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/java/JavaProxyTarget.h"
#include "platform/DesktopSdkOptions.h"
#include "platform/DesktopSdkView.h"
#include "platform/DesktopSdkWorker.h"

namespace AndroidInvoke {

// The SDK of the host application, played on desktop: every method of the Java-side contract,
// with advertisements, toasts, the exit dialogue and the pages as state that the desktop
// overlay draws. Like a phone's SDK it never answers inside a call: answers go to the
// listeners' proxies from a thread of its own, the rewarded video's after its count-down (or
// when the player closes it early). Thread-safe; count-downs advance in real time through Tick.
class DesktopSdkHost {
public:
    using Listener = std::shared_ptr<engine::JavaProxyTarget>;

    // The answer strings of a rewarded video other than "success".
    static constexpr const char* kVideoClosed = "close";
    static constexpr const char* kVideoNotReady = "noAd";
    static constexpr const char* kVideoBusy = "busy";
    static constexpr const char* kVideoFailed = "error";
    // The `action` values of the account answers.
    static constexpr int kLoginAction = 1;
    static constexpr int kTokenAction = 2;
    static constexpr int kUserInfoAction = 3;
    static constexpr int kExitAction = 4;
    static constexpr int kFailureCode = -1;

    explicit DesktopSdkHost(DesktopSdkOptions options = {});
    ~DesktopSdkHost();

    // The Java-side contract.
    void ShowRewardVideoAd(Listener listener);
    void ShowBannerAd();
    void ShowNativeBannerAd(int percentHeight);
    void closeBannerAd();
    void ShowInterstitialAd();
    void ShowNativeInterstitialAd();
    void ShowSplashAd();
    void ShowNativeAd(int top, int left, int width, int height);
    void ShowNativeAdV2(int top, int left, int width, int height);
    void closeNativeAd();
    void showToast(const std::string& msg);
    void shock(int size, int time);
    bool isReady() const;
    std::string queryPlatform() const;
    void doLogin(Listener listener);
    void doGetTokenAndSsoid(Listener listener);
    void doGetUserInfo(Listener listener);
    void doExit(Listener listener);
    void jumpLeisureSubject();
    void showPrivacyPolicy();
    void showUserAgreement();

    // Advances the count-downs by `realSec` seconds (and the answers' delays when they count in
    // the frames' time, sending those that fall due before it returns).
    void Tick(double realSec);

    // What the player does with the host's windows.
    void CloseVideo();  // before the end: no reward
    void AnswerExit(bool confirm);
    void ClosePage();
    // Whether a window of the host covers the game (a video, a full-screen advertisement, a page
    // or the exit dialogue); the back key is then the host's.
    bool TakesBackKey() const;
    // The back key over those windows: the exit dialogue is answered "stay", a page closes; a
    // video or a full-screen advertisement plays on (it would only lose the reward).
    void BackKey();

    DesktopSdkView View() const;
    // The same into `out`, reusing the storage it has (a frame's drawing allocates nothing).
    void CopyView(DesktopSdkView& out) const;
    // Switches a request's failure on or off (by Java method name), and the other options.
    void SetFailing(const std::string& method, bool failing);
    void SetVideoReady(bool ready);
    void SetChannel(std::string channel);
    DesktopSdkOptions Options() const;

    // Waits until every answer given so far has been sent, delays included (tests).
    void FlushAnswers();

private:
    struct Video {
        Listener listener;
        double remainingSec = 0.0;
    };
    struct FrameTimedAnswer {
        double remainingSec = 0.0;
        std::function<void()> send;
    };

    bool Failing(const char* method) const;  // mutex held
    void TickCountDowns(double realSec);     // mutex held
    // Sends an answer from the SDK's thread after `delaySec` (mutex held).
    void Post(double delaySec, std::function<void()> answer);
    // Hands the answers due by the frames' time to the SDK's thread; true when there were any.
    bool ReleaseFrameTimedAnswers(bool all);  // mutex held
    void AnswerVideo(Listener listener, std::string answer, double delaySec);
    void AnswerSuccess(Listener listener, int action, std::string json);
    void AnswerFailure(Listener listener, int action, std::string json);
    void ShowFullScreen(DesktopFullScreenAd kind, double seconds, const char* method);

    mutable std::mutex mutex_;
    DesktopSdkOptions options_;
    DesktopSdkView view_;
    std::vector<double> toastRemainingSec_;
    std::optional<Video> video_;
    Listener exitListener_;
    std::vector<FrameTimedAnswer> frameTimed_;  // in the order given
    DesktopSdkWorker worker_;  // last: it stops before the state it reads goes away
};

}  // namespace AndroidInvoke
