#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/timer/TimerQueue.h"

namespace engine {

class Engine;

// Runs the game's timers in game time: after the frame's updates it moves its queue on by the
// scaled frame time, so a time scale of 0 fires nothing and 2 fires twice as often.
class TimerSystem : public EngineSystem {
public:
    TimerQueue& Queue() { return queue_; }

    TimerHandle Once(double delaySec, TimerQueue::Callback callback, const Object* link = nullptr) {
        return queue_.Once(delaySec, std::move(callback), link);
    }
    TimerHandle Every(double intervalSec, TimerQueue::Callback callback,
                      const Object* link = nullptr) {
        return queue_.Every(intervalSec, std::move(callback), link);
    }
    bool Clear(TimerHandle handle) { return queue_.Clear(handle); }

    // The timer system of the running engine; null (with an error) when none is installed.
    static TimerSystem* Current();

    void AfterUpdate(Engine& engine) override;
    void Shutdown(Engine& engine) override;

private:
    TimerQueue queue_;
};

// Adds the timer system to `engine` (once; a second call answers the one installed).
TimerSystem& InstallTimers(Engine& engine);

}  // namespace engine
