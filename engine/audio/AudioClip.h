#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/AssetKind.h"

namespace engine {

// A sound decoded once into 16-bit PCM, mono or stereo, interleaved. Clips are shared assets and
// never change; the device makes its own playback buffer from one the first time it is played.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    // The file name without folder and suffix ("PlayerJump_1").
    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Sample frames (one sample per channel each).
    std::int64_t Frames() const;
    double LengthSec() const;
    const std::vector<std::int16_t>& Samples() const { return samples_; }

    // Decodes a WAV or Ogg/Vorbis file held in memory. Null, with the error logged naming
    // `fileName`, when the bytes are not a sound libsndfile reads, hold more than two channels or
    // no sound at all.
    static std::shared_ptr<const AudioClip> Decode(std::string name, std::string_view bytes,
                                                   std::string_view fileName);

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

template <>
struct AssetKind<AudioClip> {
    static constexpr std::string_view kName = "audio clip";
    static constexpr std::string_view kSuffixes[] = {".wav", ".ogg"};
    static std::shared_ptr<const AudioClip> Load(const AssetFile& file);
};

}  // namespace engine
