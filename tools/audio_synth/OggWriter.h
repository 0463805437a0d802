#pragma once

#include <filesystem>
#include <string>

#include "tools/audio_synth/Voice.h"

namespace voxa::synth {

// Writes a mono Ogg/Vorbis file at the signal's rate with Vorbis `quality` (0 to 1). The file
// is written beside its final name and moved into place, so a failed write leaves the old one.
bool WriteOgg(const std::filesystem::path& file, const Signal& signal, double quality,
              std::string& error);

}  // namespace voxa::synth
