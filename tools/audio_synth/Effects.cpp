/*
 * Reshapes a rendered signal in place. Echo and reverb first note the dry length and extend the
 * buffer by an estimated decay time, then add a wet copy over the old samples. The reverb runs
 * each sample through parallel feedback delay lines and then two diffusers in series, whose state
 * lives only for that call. Wrapping, peak scaling and trimming work on the finished samples, so
 * they belong after the steps that add tails.
 */
#include "tools/audio_synth/Effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace voxa::synth {
namespace {

std::size_t Frames(double sec, int rate) {
    return static_cast<std::size_t>(std::llround(sec * rate));
}

// Frames until a feedback loop of `feedback` per pass of `delayFrames` has fallen by 60 dB.
std::size_t DecayFrames(std::size_t delayFrames, double feedback) {
    // The clamp keeps the logarithm finite and nonzero at feedbacks of 0 and 1. A feedback of 0.5
    // needs about 9.97 passes, so a delay of 1000 frames rings for about 9966.
    const double passes = std::log(0.001) / std::log(std::clamp(feedback, 0.01, 0.99));
    return static_cast<std::size_t>(std::ceil(passes * static_cast<double>(delayFrames)));
}

class Comb {
public:
    Comb(std::size_t frames, double feedback, double damping)
        : line_(frames, 0.0), feedback_(feedback), damping_(damping) {}
    double Process(double x) {
        const double y = line_[pos_];
        // A one-pole low-pass inside the loop: the more damping, the faster high frequencies die
        // from pass to pass.
        held_ = y * (1.0 - damping_) + held_ * damping_;
        line_[pos_] = x + held_ * feedback_;
        pos_ = (pos_ + 1) % line_.size();
        return y;
    }

private:
    std::vector<double> line_;
    double feedback_, damping_;
    double held_ = 0.0;
    std::size_t pos_ = 0;
};

class AllPass {
public:
    explicit AllPass(std::size_t frames) : line_(frames, 0.0) {}
    double Process(double x) {
        const double delayed = line_[pos_];
        const double y = delayed - x;
        line_[pos_] = x + delayed * 0.5;
        pos_ = (pos_ + 1) % line_.size();
        return y;
    }

private:
    std::vector<double> line_;
    std::size_t pos_ = 0;
};

}  // namespace

void AddEcho(Signal& signal, double delaySec, double feedback, double mix) {
    const std::size_t delay = std::max<std::size_t>(1, Frames(delaySec, signal.rate));
    const std::size_t dry = signal.samples.size();
    signal.EnsureLength(dry + DecayFrames(delay, feedback));
    std::vector<double> wet(signal.samples.size(), 0.0);
    // The wet signal has its own buffer because adding it to the samples at once would feed echoes
    // back in as source. With feedback 0.5 and mix 0.4, a single 1.0 returns as 0.4, 0.2, 0.1.
    for (std::size_t i = delay; i < wet.size(); ++i) {
        const double source = i - delay < dry ? signal.samples[i - delay] : 0.0;
        wet[i] = source + wet[i - delay] * feedback;
    }
    for (std::size_t i = 0; i < wet.size(); ++i)
        signal.samples[i] += wet[i] * mix;
}

void AddReverb(Signal& signal, double mix, double size, double feedback) {
    // The delay lengths are in frames at 44100 Hz. At 32000 Hz and size 1, 1557 becomes 1129.
    const double scale = size * signal.rate / 44100.0;
    constexpr std::array<double, 4> kCombFrames{1557, 1617, 1491, 1422};
    constexpr std::array<double, 2> kAllPassFrames{556, 341};
    std::vector<Comb> combs;
    for (double frames : kCombFrames)
        combs.emplace_back(static_cast<std::size_t>(frames * scale), feedback, 0.3);
    std::vector<AllPass> diffusers;
    for (double frames : kAllPassFrames)
        diffusers.emplace_back(std::max<std::size_t>(1, static_cast<std::size_t>(frames * scale)));

    const std::size_t dry = signal.samples.size();
    signal.EnsureLength(dry +
                        DecayFrames(static_cast<std::size_t>(kCombFrames[0] * scale), feedback));
    for (double& sample : signal.samples) {
        double wet = 0.0;
        for (Comb& comb : combs)
            wet += comb.Process(sample);
        wet *= 0.25;
        for (AllPass& diffuser : diffusers)
            wet = diffuser.Process(wet);
        sample += wet * mix;
    }
}

void WrapIntoLoop(Signal& signal, std::size_t loopFrames) {
    signal.EnsureLength(loopFrames);
    // Reads stay past the loop and writes stay inside it, so nothing is folded twice. With a loop
    // of 1000 frames, frame 2300 lands on frame 300.
    for (std::size_t i = loopFrames; i < signal.samples.size(); ++i)
        signal.samples[i % loopFrames] += signal.samples[i];
    signal.samples.resize(loopFrames);
}

void NormalizePeak(Signal& signal, double peak) {
    double highest = 0.0;
    for (double s : signal.samples)
        highest = std::max(highest, std::abs(s));
    // A silent signal has no peak to divide by and stays as it is.
    if (highest <= 0.0 || peak <= 0.0) return;
    for (double& s : signal.samples)
        s *= peak / highest;
}

void TrimSilence(Signal& signal, double threshold, double fadeSec) {
    std::size_t end = signal.samples.size();
    while (end > 0 && std::abs(signal.samples[end - 1]) < threshold)
        --end;
    signal.samples.resize(end);
    const std::size_t fade = std::min(end, Frames(fadeSec, signal.rate));
    // Runs backwards from the last sample, which becomes exactly zero; a fade of 4 frames gives 0,
    // 0.25, 0.5, 0.75.
    for (std::size_t i = 0; i < fade; ++i)
        signal.samples[end - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
}

}  // namespace voxa::synth
