#include "platform/AdPlacement.h"

#include <spdlog/spdlog.h>

#include "platform/PavorGame.h"

namespace AndroidInvoke {

void AdPlacement::AfterRewardGranted() {
    // Without the bridge there is no channel name, which is not the one that refuses splashes:
    // the request is made and dropped by the facade.
    if (PavorGame::GetPlatformName() == kNoSplashChannel) return;
    PavorGame::OpenAdSplash();
}

bool AdPlacement::OnNextLevelAfterPass(int highestLevel, bool hasInfiniteHighScore) {
    if (highestLevel <= 1 && !hasInfiniteHighScore) return false;
    PavorGame::OpenAdInters();
    spdlog::info("level_win Ad invoked.");
    return true;
}

void AdPlacement::OnStoryEnd() {
    PavorGame::OpenAdInters();
}

}  // namespace AndroidInvoke
