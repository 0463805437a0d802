#pragma once

#include <set>
#include <string>

namespace AndroidInvoke {

// The account the desktop SDK logs in with; its answers carry these values as JSON.
struct DesktopProfile {
    std::string token = "desktop-token";
    std::string ssoid = "desktop-player";
    int channel = 1;
    std::string adId = "desktop-ad-id";
    std::string userName = "Desktop Player";
    std::string email = "player@desktop.invalid";
    std::string mobile = "";
};

// How the desktop SDK behaves: whether a rewarded video is ready, the advertising channel it
// names, how long its advertisements show, and which requests fail (by Java method name:
// "ShowRewardVideoAd", "doLogin", "doGetTokenAndSsoid", "doGetUserInfo", "doExit").
struct DesktopSdkOptions {
    bool videoReady = true;
    std::string channel = "desktop";
    double videoSec = 5.0;         // the rewarded video's count-down
    double interstitialSec = 3.0;  // interstitials close themselves after this
    double splashSec = 2.0;
    double toastSec = 2.0;
    double answerDelaySec = 0.05;  // account answers come this late, from the SDK's thread
    // Counts the answers' delays in the frames' time (Tick) rather than the clock's, and sends
    // each answer before the frame it falls due in is over: a headless run, which steps faster
    // than real time, then gets every answer after the same frames in every run.
    bool answersInFrameTime = false;
    std::set<std::string> failing;
    DesktopProfile profile;
};

}  // namespace AndroidInvoke
