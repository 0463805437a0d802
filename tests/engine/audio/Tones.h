/*
 * Generates sine tones for audio tests and measures the sound that comes back. Sine makes the
 * samples once for both outlets: MakeTone turns them into a 16-bit clip in memory, and WriteTone
 * puts them into a sound file through libsndfile. Rms and Peak then reduce rendered samples to one
 * number a test can compare.
 */
#pragma once

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace voxa::test {

inline constexpr int kToneRate = 44100;

// A 440 Hz sine of `sec` seconds at `amplitude` (of full scale), the same on every channel.
inline std::vector<double> Sine(double sec, double amplitude, int channels, int rate = kToneRate) {
    // Rounded, not cut off, so that a product just below a whole number does not lose a frame: 0.2
    // s at 44100 gives 8820 frames.
    const auto frames = static_cast<std::size_t>(std::llround(sec * rate));
    std::vector<double> samples(frames * static_cast<std::size_t>(channels));
    // Channels are interleaved: in stereo, frame 3 fills samples 6 and 7.
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples[f * channels + c] = amplitude * std::sin(2.0 * std::numbers::pi * 440.0 *
                                                             static_cast<double>(f) / rate);
    return samples;
}

inline std::shared_ptr<const engine::AudioClip> MakeTone(std::string name, double sec,
                                                         double amplitude = 0.5, int channels = 1) {
    std::vector<std::int16_t> pcm;
    // Full scale 1.0 becomes 32767, the largest 16-bit value, so the amplitude has to stay within
    // 1 to fit.
    for (double s : Sine(sec, amplitude, channels))
        pcm.push_back(static_cast<std::int16_t>(std::lround(s * 32767.0)));
    return std::make_shared<const engine::AudioClip>(std::move(name), kToneRate, channels,
                                                     std::move(pcm));
}

// Writes the tone as a sound file of libsndfile `format` (SF_FORMAT_WAV | SF_FORMAT_PCM_16, ...).
inline bool WriteTone(const std::filesystem::path& file, int format, double sec, double amplitude,
                      int channels, int rate = kToneRate) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) return false;
    const std::vector<double> samples = Sine(sec, amplitude, channels, rate);
    // sf_writef_double counts frames, not single samples, hence the division by the channels.
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
    // The result is kept instead of returned at once, so the file is closed after a short write
    // too; success needs both the full write and a clean close.
    const bool written = sf_writef_double(out, samples.data(), frames) == frames;
    return sf_close(out) == 0 && written;
}

inline double Rms(std::span<const float> samples) {
    // Without this an empty span would divide zero by zero and give NaN.
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

inline double Peak(std::span<const float> samples) {
    double peak = 0.0;
    for (float s : samples)
        peak = std::max(peak, std::abs(static_cast<double>(s)));
    return peak;
}

}  // namespace voxa::test
