// Per-frame cost of the silent loopback device that headless runs mix into (five sounding
// sources, as the game has), and the start-up cost of decoding a music clip from memory.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace {

constexpr int kRate = 44100;

// Returns interleaved samples of a 440 Hz sine at half amplitude. Dividing i by channels as
// integers turns a sample index into a frame index, so all channels of a frame carry the same
// value: in stereo, samples 6 and 7 both belong to frame 3.
std::vector<float> Tone(double sec, int channels) {
    const auto frames = static_cast<std::size_t>(sec * kRate);
    std::vector<float> samples(frames * channels);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 *
                                                        static_cast<double>(i / channels) / kRate));
    return samples;
}

// Encodes into memory through libsndfile's virtual I/O, as a packaged file would hold it.
std::string Encode(int format, double sec, int channels) {
    // The in-memory file: all five callbacks receive its address as their user pointer and share
    // the one position. It has to outlive the open handle, since sf_close can still write through
    // it.
    struct Sink {
        std::string bytes;
        sf_count_t position = 0;
    } sink;
    // SF_VIRTUAL_IO is filled by position: length, seek, read, write, tell. The lambdas capture
    // nothing, which is what lets them convert to plain C function pointers.
    SF_VIRTUAL_IO io{
        [](void* u) { return static_cast<sf_count_t>(static_cast<Sink*>(u)->bytes.size()); },
        [](sf_count_t offset, int whence, void* u) {
            auto& s = *static_cast<Sink*>(u);
            const sf_count_t base = whence == SEEK_SET   ? 0
                                    : whence == SEEK_CUR ? s.position
                                                         : static_cast<sf_count_t>(s.bytes.size());
            s.position = base + offset;
            return s.position;
        },
        [](void* out, sf_count_t count, void* u) {
            auto& s = *static_cast<Sink*>(u);
            // Clamped to the bytes left: a read of 20 at position 90 of 100 yields 10, and one
            // from beyond the end yields 0 instead of a negative size.
            const sf_count_t n = std::max<sf_count_t>(
                0,
                std::min<sf_count_t>(count, static_cast<sf_count_t>(s.bytes.size()) - s.position));
            std::memcpy(out, s.bytes.data() + s.position, static_cast<std::size_t>(n));
            s.position += n;
            return n;
        },
        [](const void* in, sf_count_t count, void* u) {
            auto& s = *static_cast<Sink*>(u);
            const auto end = static_cast<std::size_t>(s.position + count);
            // Grows but never shrinks, so a write after seeking back, as when a header is updated,
            // replaces bytes in place and keeps the audio behind it.
            if (s.bytes.size() < end) s.bytes.resize(end);
            std::memcpy(s.bytes.data() + s.position, in, static_cast<std::size_t>(count));
            s.position += count;
            return count;
        },
        [](void* u) { return static_cast<Sink*>(u)->position; }};
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &sink);
    const std::vector<float> samples = Tone(sec, channels);
    // Counts frames, not samples: 30 s of stereo is 2,646,000 floats but 1,323,000 frames.
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()) / channels);
    // Closing finishes the stream and its header, so the bytes may be taken only afterwards.
    sf_close(file);
    return sink.bytes;
}

void BM_LoopbackFrameWithFiveSources(benchmark::State& state) {
    engine::InitLogging(true);
    engine::Engine engine;
    engine::AudioSystem& audio = engine::InstallAudio(engine, engine::AudioOutput::LoopbackOnly);
    std::vector<std::int16_t> pcm;
    // The tone peaks at 0.5, so scaled values stay within about ±16383 and fit 16 bits.
    for (float s : Tone(2.0, 2))
        pcm.push_back(static_cast<std::int16_t>(s * 32767));
    auto clip = std::make_shared<const engine::AudioClip>("music", kRate, 2, std::move(pcm));
    for (int i = 0; i < 5; ++i) {
        auto& source = engine::SceneObject::Create("Source").AddComponent<engine::AudioSource>();
        source.SetClip(clip);
        source.SetLoop(true);
        source.SetPitch(1.0f + 0.25f * i);  // resampled, as the crush pitch ladder is
        source.Play();
    }
    // Each pass asks for 735 frames, 44100 / 60. The clip lasts 2 s, so without looping the
    // sources would run out after some 120 passes, sooner at higher pitch, and silence would be
    // timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(audio.RenderLoopback(kRate / 60));
    state.SetLabel("one 60 Hz frame");
}
BENCHMARK(BM_LoopbackFrameWithFiveSources)->Unit(benchmark::kMicrosecond);

void BM_DecodeClip(benchmark::State& state) {
    engine::InitLogging(true);
    const bool vorbis = state.range(0) == 1;
    // Encoded once before the loop, so only decoding is timed. Argument 0 selects WAV, 1 Vorbis.
    const std::string bytes = Encode(
        vorbis ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16, 30.0, 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::AudioClip::Decode("music", bytes, "music"));
    state.SetLabel(vorbis ? "30 s stereo Ogg/Vorbis" : "30 s stereo WAV");
}
BENCHMARK(BM_DecodeClip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
