#pragma once

#include <functional>
#include <vector>

#include "engine/timer/TimerHandle.h"
#include "framework/MonoSingleton.h"

namespace engine {
class Object;
}

// The game's timers: one-shot and repeating callbacks in game time (they stand still while the
// game is paused), run by the engine's timer system. The one instance lives on a scene object of
// its own and goes with the scene; every timer it started is cleared then, so no callback of a
// screen of the old scene runs in the new one. A timer may also be linked to an object (the
// screen whose members its callback uses) and is dropped when that object is destroyed.
class TimerScheduler : public MonoSingleton<TimerScheduler> {
    VOXA_COMPONENT(TimerScheduler, MonoSingleton<TimerScheduler>)

public:
    engine::TimerHandle Once(float delaySec, std::function<void()> callback,
                             const engine::Object* link = nullptr);
    engine::TimerHandle Every(float intervalSec, std::function<void()> callback,
                              const engine::Object* link = nullptr);
    // False when the timer was not waiting (fired, cleared, or not one of this scheduler's).
    bool Clear(engine::TimerHandle handle);
    // Timers started here that are still waiting.
    std::size_t ActiveCount() const;

protected:
    void Init() override;
    void UnInit() override;

private:
    engine::TimerHandle Keep(engine::TimerHandle handle);
    std::vector<engine::TimerHandle> started;
    bool reportedNoTimers = false;
};
