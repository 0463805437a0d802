#include "engine/audio/Audio.h"

#include <spdlog/spdlog.h>

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

void RegisterAudioComponents() {
    RegisterComponent<AudioSource>();
    RegisterComponent<AudioListener>();
}

AudioSystem& InstallAudio(Engine& engine, AudioOutput mode, std::string_view deviceName) {
    RegisterAudioComponents();
    // Two systems would each hold a device, and sources only ever find the first.
    if (AudioSystem* present = AudioSystem::Of(&engine)) {
        spdlog::warn("Audio: the engine already has its audio system; keeping it");
        return *present;
    }
    return engine.AddSystem(std::make_unique<AudioSystem>(mode, deviceName));
}

}  // namespace engine
