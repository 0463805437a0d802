#pragma once

namespace AndroidInvoke {

// The moments of play at which the game asks for an advertisement outside a screen's own
// express-ad area. Nothing is counted or remembered: each moment asks afresh.
class AdPlacement {
public:
    AdPlacement() = delete;

    static constexpr const char* kNoSplashChannel = "xiaomiAd";

    // A rewarded video was watched and its reward is being granted: a splash advertisement,
    // except on the channel that does not want one after a video.
    static void AfterRewardGranted();

    // The next level is about to start after a pass. A player who has passed a level before
    // (the level reached is above 1) or has an endless-mode best gets an interstitial; a new
    // player's first pass gets none. True when the interstitial was asked for.
    static bool OnNextLevelAfterPass(int highestLevel, bool hasInfiniteHighScore);

    // A Story run has ended, won or lost: an interstitial.
    static void OnStoryEnd();
};

}  // namespace AndroidInvoke
