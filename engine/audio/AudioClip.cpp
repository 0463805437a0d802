#include "engine/audio/AudioClip.h"

#include <sndfile.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>

namespace engine {
namespace {

// libsndfile reads through these callbacks, so a clip decodes from the bytes PhysFS handed over
// (folder or archive alike) without a temporary file.
struct MemoryFile {
    std::string_view bytes;
    sf_count_t position = 0;
};

sf_count_t Length(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto& f = *static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(f.bytes.size());
    sf_count_t target = offset;
    if (whence == SEEK_CUR) target += f.position;
    if (whence == SEEK_END) target += size;
    if (target < 0 || target > size) return -1;
    f.position = target;
    return f.position;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
    auto& f = *static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(f.bytes.size());
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, size - f.position);
    std::memcpy(out, f.bytes.data() + f.position, static_cast<std::size_t>(n));
    f.position += n;
    return n;
}

sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t Tell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

struct SndfileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

std::string_view FileName(std::string_view path) {
    return path.substr(path.find_last_of('/') + 1);
}

std::string StemOf(std::string_view path) {
    std::string_view name = FileName(path);
    for (std::string_view suffix : AssetKind<AudioClip>::kSuffixes)
        if (name.ends_with(suffix)) return std::string(name.substr(0, name.size() - suffix.size()));
    return std::string(name);
}

std::int16_t ToPcm16(float sample) {
    if (!(sample == sample)) return 0;  // NaN
    return static_cast<std::int16_t>(std::lrint(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

struct SoundInfo {
    int sampleRate = 0;
    int channels = 0;
    std::int64_t frames = 0;
};

// Decodes a sound file held in memory from start to end, handing each chunk of interleaved float
// samples to `take`. Absent, with the error logged naming `fileName`, when the bytes are not a
// sound libsndfile reads, hold more than two channels, are damaged or hold no sound.
template <typename Take>
std::optional<SoundInfo> ReadSound(std::string_view bytes, std::string_view fileName, Take take) {
    MemoryFile memory{bytes};
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    SndfileHandle file(sf_open_virtual(&io, SFM_READ, &info, &memory));
    if (!file) {
        spdlog::error("AudioClip: cannot decode \"{}\": {}", fileName, sf_strerror(nullptr));
        return std::nullopt;
    }
    if (info.channels < 1 || info.channels > 2) {
        spdlog::error("AudioClip: \"{}\" has {} channels; only mono and stereo clips are played",
                      fileName, info.channels);
        return std::nullopt;
    }
    if (info.samplerate <= 0) {
        spdlog::error("AudioClip: \"{}\" has no valid sample rate", fileName);
        return std::nullopt;
    }
    // Read as floats: libsndfile scales integer formats to [-1, 1], but would hand float formats
    // to a short reader unscaled (as 0 or 1), and louder-than-full-scale floats must clip, not
    // wrap around. The frame count in a header can be absent or wrong, so read until the decoder
    // runs dry.
    constexpr sf_count_t kChunkFrames = 4096;
    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames * info.channels));
    std::int64_t frames = 0;
    for (;;) {
        const sf_count_t got = sf_readf_float(file.get(), chunk.data(), kChunkFrames);
        if (got <= 0) break;
        frames += got;
        take(std::span<const float>(chunk.data(), static_cast<std::size_t>(got * info.channels)));
    }
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
        spdlog::error("AudioClip: \"{}\" is damaged: {}", fileName, sf_strerror(file.get()));
        return std::nullopt;
    }
    if (frames == 0) {
        spdlog::error("AudioClip: \"{}\" holds no sound", fileName);
        return std::nullopt;
    }
    return SoundInfo{info.samplerate, info.channels, frames};
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::int64_t frames,
                     std::string encoded)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(frames),
      encoded_(std::move(encoded)) {}

std::int64_t AudioClip::Frames() const {
    return frames_;
}

double AudioClip::LengthSec() const {
    return sampleRate_ > 0 ? static_cast<double>(Frames()) / sampleRate_ : 0.0;
}

std::vector<std::int16_t> AudioClip::Samples() const {
    if (encoded_.empty()) return samples_;
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(frames_ * channels_));
    const std::optional<SoundInfo> info =
        ReadSound(encoded_, name_, [&samples](std::span<const float> chunk) {
            std::transform(chunk.begin(), chunk.end(), std::back_inserter(samples), ToPcm16);
        });
    if (!info) return {};
    return samples;
}

std::size_t AudioClip::HeldBytes() const {
    return samples_.size() * sizeof(std::int16_t) + encoded_.size();
}

std::shared_ptr<const AudioClip> AudioClip::Decode(std::string name, std::string_view bytes,
                                                   std::string_view fileName) {
    const std::optional<SoundInfo> info = ReadSound(bytes, fileName, [](std::span<const float>) {});
    if (!info) return nullptr;
    return std::make_shared<const AudioClip>(std::move(name), info->sampleRate, info->channels,
                                             info->frames, std::string(bytes));
}

std::shared_ptr<const AudioClip> AssetKind<AudioClip>::Load(const AssetFile& file) {
    return AudioClip::Decode(StemOf(file.path), file.data, file.path);
}

}  // namespace engine
