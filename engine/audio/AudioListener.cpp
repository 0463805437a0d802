#include "engine/audio/AudioListener.h"

#include <spdlog/spdlog.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

VOXA_DEFINE_COMPONENT(AudioListener)
namespace {

int enabledListeners = 0;

AudioSystem* CurrentAudio() {
    return AudioSystem::Of(Engine::CurrentOrNull());
}

}  // namespace

float AudioListener::Volume() {
    const AudioSystem* audio = CurrentAudio();
    return audio ? audio->ListenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* audio = CurrentAudio()) audio->SetListenerVolume(volume);
}

void AudioListener::OnEnable() {
    // Harmless for sounds without position, but a second camera left with a listener is a sign
    // of a scene put together wrongly.
    if (++enabledListeners > 1)
        spdlog::warn("AudioListener on \"{}\": {} audio listeners are active; keep one",
                     Owner().Name(), enabledListeners);
}

void AudioListener::OnDisable() {
    --enabledListeners;
}

}  // namespace engine
