/*
 * Hands timers to the engine's timer system and remembers their handles, so that tear-down can
 * clear them. Once and Every both pass through Keep, and Clear accepts only handles still on that
 * list. Without a timer system, starting gives a null handle and counting gives zero.
 */
#include "framework/TimerScheduler.h"

#include <algorithm>

#include "engine/core/ComponentDefinition.h"
#include "engine/timer/TimerSystem.h"

VOXA_DEFINE_COMPONENT(TimerScheduler)

using engine::TimerHandle;
using engine::TimerSystem;

namespace {

TimerSystem* InstalledTimers() {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    return engine ? engine->GetSystem<TimerSystem>() : nullptr;
}

}  // namespace

void TimerScheduler::Init() {
    // Runs twice for an instance made by Instance(); there is nothing to set up but the check.
    if (!InstalledTimers() && !reportedNoTimers) {
        reportedNoTimers = true;
        spdlog::error("The timer scheduler has no timer system to run its timers");
    }
}

void TimerScheduler::UnInit() {
    if (TimerSystem* timers = InstalledTimers())
        for (TimerHandle h : started)
            timers->Clear(h);
    // Forgotten even when no timer system was there to clear them.
    started.clear();
}

TimerHandle TimerScheduler::Keep(TimerHandle handle) {
    // Finished handles are dropped at each start, or the list would grow with every timer fired:
    // with 1 finished and 2 waiting, adding 3 leaves 2 and 3.
    if (TimerSystem* timers = InstalledTimers())
        std::erase_if(started, [timers](TimerHandle h) { return !timers->Queue().IsActive(h); });
    if (handle) started.push_back(handle);
    return handle;
}

TimerHandle TimerScheduler::Once(float delaySec, std::function<void()> callback,
                                 const engine::Object* link) {
    TimerSystem* timers = TimerSystem::Current();
    return timers ? Keep(timers->Once(delaySec, std::move(callback), link)) : TimerHandle{};
}

TimerHandle TimerScheduler::Every(float intervalSec, std::function<void()> callback,
                                  const engine::Object* link) {
    TimerSystem* timers = TimerSystem::Current();
    return timers ? Keep(timers->Every(intervalSec, std::move(callback), link)) : TimerHandle{};
}

bool TimerScheduler::Clear(TimerHandle handle) {
    auto it = std::find(started.begin(), started.end(), handle);
    if (handle.IsNull() || it == started.end()) return false;
    // Erased before the timer system answers, so a handle that has already fired leaves the list
    // too.
    started.erase(it);
    TimerSystem* timers = TimerSystem::Current();
    return timers && timers->Clear(handle);
}

std::size_t TimerScheduler::ActiveCount() const {
    TimerSystem* timers = InstalledTimers();
    if (!timers) return 0;
    // Fired timers stay listed until the next Keep, so the list's size could be too high.
    return static_cast<std::size_t>(
        std::count_if(started.begin(), started.end(),
                      [timers](TimerHandle h) { return timers->Queue().IsActive(h); }));
}
