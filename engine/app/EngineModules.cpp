/*
 * Gathers the engine's modules in one place, so that a new module is added to the lists here and
 * not in the application.
 */
#include "engine/app/EngineModules.h"

#include "engine/audio/Audio.h"
#include "engine/input/InputSystem.h"
#include "engine/mesh/MeshComponents.h"
#include "engine/physics/Physics.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/RenderComponents.h"
#include "engine/timer/TimerSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterMeshComponents();
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterAudioComponents();
    RegisterPoolComponents();
    RegisterUiComponents();
}

// The order of the calls is the frame order, with the UI between input and physics. Silent keeps
// audio on the loopback device even where a sound card exists.
void InstallEngineModules(Engine& engine, SoundOutput sound) {
    InstallInput(engine);
    ui::InstallUi(engine);
    InstallPhysics(engine);
    InstallTweens(engine);
    InstallTimers(engine);
    InstallAudio(engine, sound == SoundOutput::Silent ? AudioOutput::LoopbackOnly
                                                      : AudioOutput::DeviceOrLoopback);
}

}  // namespace engine
