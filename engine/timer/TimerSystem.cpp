/*
 * Drives one timer queue from the engine's frame loop: AfterUpdate feeds it the frame's deltaTime,
 * and Shutdown drops the timers left without firing them.
 */
#include "engine/timer/TimerSystem.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"

namespace engine {

TimerSystem* TimerSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    TimerSystem* system = engine ? engine->GetSystem<TimerSystem>() : nullptr;
    if (!system) spdlog::error("Timers are not installed in the running engine");
    return system;
}

void TimerSystem::AfterUpdate(Engine& engine) {
    queue_.Advance(engine.GetTime().deltaTime);
}

void TimerSystem::Shutdown(Engine&) {
    queue_.ClearAll();
}

TimerSystem& InstallTimers(Engine& engine) {
    // Looked up first, so a second install keeps the timers already waiting.
    if (TimerSystem* existing = engine.GetSystem<TimerSystem>()) return *existing;
    return engine.AddSystem(std::make_unique<TimerSystem>());
}

}  // namespace engine
