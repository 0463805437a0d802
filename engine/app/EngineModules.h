#pragma once

namespace engine {

class Engine;

// Where the engine's sound goes: a real device when there is one, or straight to the silent
// loopback device (headless runs and screenshots need no sound card).
enum class SoundOutput { DeviceIfAny, Silent };

// Registers the component classes of every engine module, so that data files can name them.
void RegisterEngineComponents();

// Adds the per-frame systems of the engine's modules in frame order: input first (it latches the
// frame's pointer edges), then physics, tweens, timers and audio. The renderer is added by the
// application only when it has a window.
void InstallEngineModules(Engine& engine, SoundOutput sound);

}  // namespace engine
