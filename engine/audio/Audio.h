#pragma once

#include <string_view>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioSystem;
class Engine;

// Registers AudioSource and AudioListener so that data files can name them.
void RegisterAudioComponents();

// Opens the audio device (see AudioDevice::Open) and adds the audio system to `engine`. Headless
// runs pass AudioOutput::LoopbackOnly. `deviceName` picks a playback device other than the default.
AudioSystem& InstallAudio(Engine& engine, AudioOutput mode, std::string_view deviceName = {});

}  // namespace engine
