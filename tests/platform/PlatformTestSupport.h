#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentDefinition.h"
#include "platform/PavorGame.h"
#include "tests/support/TestWorld.h"

namespace voxa::test {

// Steps frames until `done` holds or `timeoutSec` of real time has passed (the SDK answers
// from threads of its own). True when `done` held.
inline bool StepUntil(TestWorld& world, const std::function<bool()>& done,
                      double timeoutSec = 5.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSec);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A screen that offers a rewarded video the way the game's screens do: the answer only schedules
// the reward by name, or shows the toast.
class RewardScreen : public engine::Component {
    VOXA_COMPONENT(RewardScreen, engine::Component)
public:
    static void Describe(engine::TypeBuilder<RewardScreen>& t) {
        t.Method("GetDiamond", &RewardScreen::GetDiamond);
    }

    void WatchVideo() {
        engine::Ref<RewardScreen> self(this);
        AndroidInvoke::PavorGame::OpenAd([self](const std::string& result) {
            if (!self) return;
            self->answers.push_back(result);
            self->answerThreads.push_back(std::this_thread::get_id());
            if (result == "success")
                self->Invoke("GetDiamond", 0.1f);
            else
                AndroidInvoke::PavorGame::ShowToast("暂无视频广告，请稍后再试");
        });
    }

    std::vector<std::string> answers;
    std::vector<std::thread::id> answerThreads;
    int rewards = 0;
    std::thread::id rewardThread;
    double rewardTime = 0.0;

private:
    void GetDiamond() {
        ++rewards;
        rewardThread = std::this_thread::get_id();
        rewardTime = GetEngine()->GetTime().time;
    }
};

VOXA_DEFINE_INLINE_COMPONENT(RewardScreen)

}  // namespace voxa::test
