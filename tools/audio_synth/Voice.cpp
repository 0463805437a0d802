/*
 * Synthesizes single notes and adds them into a shared signal. For each frame the pitch is worked
 * out first, then the tone source, added noise, filters and saturation, and last the envelope and
 * level. Oscillator phases, filter memory and noise state belong to one note, so notes do not
 * disturb each other and the same seed gives the same noise.
 */
#include "tools/audio_synth/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace voxa::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A state-variable filter in its trapezoidal form: stable at any cutoff below Nyquist, so the
// cutoff may sweep freely within a note.
class Filter {
public:
    struct Out {
        double low, band, high;
    };
    Out Process(double x, double cutoffHz, int rate) {
        // The tangent below grows without bound towards half the rate, so the cutoff stops at 0.45
        // of it, 14400 Hz at 32000.
        const double fc = std::clamp(cutoffHz, 10.0, rate * 0.45);
        const double g = std::tan(std::numbers::pi * fc / rate);
        const double k = std::numbers::sqrt2;  // Q of 1/sqrt(2): no resonant peak
        // Solves for the high output directly, so that high + k * band + low equals the input; the
        // two states are then advanced for the next sample.
        const double high = (x - (g + k) * s1_ - s2_) / (1.0 + g * (g + k));
        const double band = g * high + s1_;
        s1_ = g * high + band;
        const double low = g * band + s2_;
        s2_ = g * band + low;
        return {low, band, high};
    }

private:
    double s1_ = 0.0;
    double s2_ = 0.0;
};

class Noise {
public:
    // A zero state would stay zero under the shifts and xors, so a zero seed is replaced.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// The deepest modulation whose sidebands (by Carson's rule: the carrier plus index + 1 times
// the modulator) stay below Nyquist; deeper, high notes would fold back as harsh, unrelated tones.
double AliasFreeIndex(double hz, double ratio, int rate) {
    // At 4000 Hz, ratio 2 and rate 32000 the limit is (16000 - 4000) / 8000 - 1 = 0.5.
    const double modulator = hz * ratio;
    if (modulator <= 0.0) return 0.0;
    return std::max(0.0, (0.5 * rate - hz) / modulator - 1.0);
}

double EnvelopeAt(const Envelope& e, double t, double gateSec) {
    auto held = [&e](double s) {
        if (s < e.attack) return s / e.attack;
        return e.sustain + (1.0 - e.sustain) * std::exp(-(s - e.attack) / e.decay);
    };
    if (t < gateSec) return held(t);
    const double r = t - gateSec;
    if (r >= e.release) return 0.0;
    return held(gateSec) * (1.0 - r / e.release);
}

double Additive(const Instrument& in, double phase) {
    double sum = 0.0;
    for (std::size_t h = 0; h < in.harmonics.size(); ++h)
        sum += in.harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
    return sum;
}

}  // namespace

double TailSec(const Instrument& instrument) {
    // Must cover all the time the envelope sounds past the gate, or notes would be cut off.
    return instrument.envelope.release;
}

void RenderNote(const Instrument& in, double hz, double startSec, double gateSec, double velocity,
                std::uint32_t seed, Signal& out) {
    const int rate = out.rate;
    const auto first = static_cast<std::size_t>(std::llround(startSec * rate));
    const auto frames = static_cast<std::size_t>(std::ceil((gateSec + TailSec(in)) * rate));
    out.EnsureLength(first + frames);

    Filter lowpass, highpass, noiseBand;
    Noise noise(seed);
    const double detune = std::pow(2.0, in.detuneCents / 1200.0);
    double phase = 0.0, phase2 = 0.0, modPhase = 0.0, vibPhase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        double f = hz * (1.0 + (in.pitchSweep - 1.0) * std::exp(-t / in.sweepTime));
        f *= std::pow(2.0, in.pitchDrift * t);
        if (in.vibratoHz > 0.0) {
            vibPhase += kTwoPi * in.vibratoHz / rate;
            f *= std::pow(2.0, in.vibratoCents / 1200.0 * std::sin(vibPhase));
        }
        // Phase is summed frame by frame because the pitch moves; frequency times time would make
        // the wave jump.
        phase += kTwoPi * f / rate;

        double x = 0.0;
        switch (in.kind) {
            case ToneKind::Fm: {
                modPhase += kTwoPi * f * in.fmRatio / rate;
                const double index = in.fmIndexDecay > 0.0
                                         ? in.fmIndex * std::exp(-t / in.fmIndexDecay)
                                         : in.fmIndex;
                x = std::sin(phase + std::min(index, AliasFreeIndex(f, in.fmRatio, rate)) *
                                         std::sin(modPhase));
                break;
            }
            case ToneKind::Additive:
                // Only the second copy is detuned. At 440 Hz, 10 cents puts it about 2.5 Hz
                // higher, heard as slow beating.
                phase2 += kTwoPi * f * detune / rate;
                x = 0.5 * (Additive(in, phase) + Additive(in, phase2));
                break;
            case ToneKind::Noise:
                x = noise.Next();
                break;
        }
        if (in.noiseMix > 0.0)
            x = (1.0 - in.noiseMix) * x +
                in.noiseMix * noiseBand.Process(noise.Next(), f * 4.0, rate).band * 2.0;
        if (in.lowpassHz > 0.0) {
            // The boost adds to 1, so 1000 Hz with a boost of 3 starts at 4000 Hz.
            const double cutoff =
                in.lowpassHz * (1.0 + in.filterBoost * std::exp(-t / in.filterDecay));
            x = lowpass.Process(x, cutoff, rate).low;
        }
        if (in.highpassHz > 0.0) x = highpass.Process(x, in.highpassHz, rate).high;
        // Dividing by the curve's value at full input keeps an input of 1 at 1, while quieter
        // samples are raised.
        if (in.drive > 0.0) x = std::tanh(x * (1.0 + in.drive)) / std::tanh(1.0 + in.drive);

        // A 2 ms fade-in keeps even instant attacks free of clicks.
        const double declick = std::min(1.0, t / 0.002);
        // Adds rather than assigns, so chords and overlapping tails mix.
        out.samples[first + i] +=
            x * EnvelopeAt(in.envelope, t, gateSec) * declick * velocity * in.gain;
    }
}

}  // namespace voxa::synth
