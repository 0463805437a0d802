#pragma once

#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

// OpenAL Soft reads its settings once, when the process first uses it; this sets them up before
// that (later calls change nothing). For a run that only renders to a loopback device it keeps
// every sound system (ALSA, the sound server, JACK...) closed, as the loopback device needs none.
// The libraries' own messages are kept off standard error, so that a missing device is said once,
// by the audio system's warning (with ALSA's last message as its reason). ALSOFT_LOGLEVEL set by
// the user is kept, to see OpenAL's own log.
void PrepareAudioLibraries(AudioOutput mode);

// The last message of a sound system since the previous call ("ALSA: Unknown PCM default"), or
// empty.
std::string TakeSoundSystemMessage();

}  // namespace engine
