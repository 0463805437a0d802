#pragma once

namespace AndroidInvoke {

// The Java interfaces of the SDK's listeners.
inline constexpr const char* kRewardListenerInterface =
    "com.pavor.hostplayer.listen.RewardListener";
inline constexpr const char* kUserCenterApiListenerInterface =
    "com.pavor.hostplayer.listen.UserCenterApiListener";

// The answer of a rewarded video that earns the reward.
inline constexpr const char* kRewardSuccess = "success";

}  // namespace AndroidInvoke
