#pragma once

#include <vector>

namespace voxa::synth {

// How a voice makes its tone.
enum class ToneKind {
    Fm,        // a sine carrier phase-modulated by a sine at fmRatio times its pitch
    Additive,  // a sum of harmonics with the given amplitudes, two copies detuned apart
    Noise,     // white noise through the voice's filter
};

// Amplitude over a note's life: linear attack, exponential decay towards the sustain level
// while the note is held, then a linear release to silence.
struct Envelope {
    double attack = 0.005;  // seconds
    double decay = 0.2;     // time constant, seconds
    double sustain = 0.0;   // level while held, 0 to 1
    double release = 0.05;  // seconds
};

// One instrument: a tone source, its envelope and the few colourings every sound here needs.
struct Instrument {
    ToneKind kind = ToneKind::Fm;
    Envelope envelope;
    double fmRatio = 1.0;
    double fmIndex = 0.0;       // modulation depth at the note's start
    double fmIndexDecay = 0.0;  // time constant of the depth's fall (0: constant)
    std::vector<double> harmonics{1.0};
    double detuneCents = 0.0;
    // Low-pass cutoff in Hz (0: open); the cutoff starts filterBoost times higher and falls back
    // with filterDecay.
    double lowpassHz = 0.0;
    double filterBoost = 0.0;
    double filterDecay = 0.1;
    double highpassHz = 0.0;  // 0: none
    // The pitch starts pitchSweep times higher than the note and falls to it with sweepTime
    // (drums, thuds); pitchDrift bends it by that many octaves per second (a sagging fail).
    double pitchSweep = 1.0;
    double sweepTime = 0.05;
    double pitchDrift = 0.0;
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    double noiseMix = 0.0;  // filtered noise added to a tone (a crunch), 0 to 1
    double drive = 0.0;     // soft saturation, 0: clean
    double gain = 1.0;
};

}  // namespace voxa::synth
