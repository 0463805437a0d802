#pragma once

#include <cstddef>

#include "tools/audio_synth/Voice.h"

namespace voxa::synth {

// Repeats of the whole signal `delaySec` apart, each `feedback` times the last, mixed in at
// `mix`. The signal grows by the repeats' tail.
void AddEcho(Signal& signal, double delaySec, double feedback, double mix);

// A small room: four damped comb filters in parallel, then two all-pass diffusers, mixed in at
// `mix`. `size` scales the room (1: about 40 ms combs). The signal grows by the reverb's tail.
void AddReverb(Signal& signal, double mix, double size = 1.0, double feedback = 0.82);

// Makes the first `loopFrames` a seamless loop: everything past them (release tails, echoes,
// reverb) is added back onto the head, as the next pass through the loop would hear it, and the
// signal is cut to `loopFrames`.
void WrapIntoLoop(Signal& signal, std::size_t loopFrames);

// Scales the signal so that its highest magnitude is `peak` (of full scale); a peak of 0 leaves
// the levels as rendered.
void NormalizePeak(Signal& signal, double peak);

// Drops the silent end of a one-shot sound and fades its last `fadeSec` to zero.
void TrimSilence(Signal& signal, double threshold, double fadeSec);

}  // namespace voxa::synth
