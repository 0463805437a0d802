#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/AssetKind.h"

namespace engine {

// A sound as 16-bit PCM, mono or stereo, interleaved. Clips are shared assets and never change;
// the device makes its own playback buffer from one the first time it is played. A clip read from
// a file keeps only the file's encoded bytes and decodes them when its samples are asked for, so a
// sound is held decoded only once, in its playback buffer, and one never played is never decoded.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
    // A clip of encoded bytes already checked to decode into `frames` frames.
    AudioClip(std::string name, int sampleRate, int channels, std::int64_t frames,
              std::string encoded);

    // The file name without folder and suffix ("PlayerJump_1").
    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Sample frames (one sample per channel each).
    std::int64_t Frames() const;
    double LengthSec() const;
    // The interleaved samples, decoded now for a clip read from a file (empty, with the error
    // logged, if its bytes no longer decode).
    std::vector<std::int16_t> Samples() const;
    // The bytes of sound the clip itself holds: its samples, or its file's encoded bytes.
    std::size_t HeldBytes() const;

    // A clip of a WAV or Ogg/Vorbis file held in memory, decoded through once to check it and
    // count its frames. Null, with the error logged naming `fileName`, when the bytes are not a
    // sound libsndfile reads, hold more than two channels or no sound at all.
    static std::shared_ptr<const AudioClip> Decode(std::string name, std::string_view bytes,
                                                   std::string_view fileName);

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::int64_t frames_;
    std::vector<std::int16_t> samples_;  // for clips made from samples
    std::string encoded_;                // for clips read from a file
};

template <>
struct AssetKind<AudioClip> {
    static constexpr std::string_view kName = "audio clip";
    static constexpr std::string_view kSuffixes[] = {".wav", ".ogg"};
    static std::shared_ptr<const AudioClip> Load(const AssetFile& file);
};

}  // namespace engine
