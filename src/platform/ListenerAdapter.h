#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/java/JavaValue.h"
#include "platform/ICallAndroidListener.h"
#include "platform/SdkCallbacks.h"

namespace AndroidInvoke {

class SdkAnswerQueue;

// The game's side of one rewarded-video request, behind a Java proxy of the SDK's RewardListener.
// The SDK calls CallBack(String) on its own thread; the adapter hands the answer to the main
// thread, where its callback runs. A request is answered once: SDKs have been seen to call back
// twice for one video, and a second "success" must not grant a second reward.
class ListenerAdapter {
public:
    ListenerAdapter(std::shared_ptr<SdkAnswerQueue> queue, std::uint64_t request);

    // The SDK's call on the proxy. Any thread.
    engine::JavaValue Handle(std::string_view method, const std::vector<engine::JavaValue>& args);

    StringCallback callback;
    // Held for the life of the request; the answer goes to `callback`.
    std::shared_ptr<ICallAndroidListener> listener;

private:
    std::shared_ptr<SdkAnswerQueue> queue_;
    std::uint64_t request_;
    std::atomic<bool> answered_{false};
};

}  // namespace AndroidInvoke
