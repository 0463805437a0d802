#pragma once

#include <cstdint>
#include <vector>

#include "tools/audio_synth/Instrument.h"

namespace voxa::synth {

// A mono signal being built, in floating point.
struct Signal {
    int rate = 0;
    std::vector<double> samples;

    void EnsureLength(std::size_t frames) {
        if (samples.size() < frames) samples.resize(frames, 0.0);
    }
};

// Adds one note of `instrument` to `out`: pitch `hz`, held for `gateSec` from `startSec`, then
// released. `seed` varies the noise of noisy voices from note to note yet keeps renders equal.
void RenderNote(const Instrument& instrument, double hz, double startSec, double gateSec,
                double velocity, std::uint32_t seed, Signal& out);

// The length of a note's sound after its gate closes.
double TailSec(const Instrument& instrument);

}  // namespace voxa::synth
