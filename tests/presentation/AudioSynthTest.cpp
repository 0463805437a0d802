#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/audio_synth/Score.h"

// The content tool's loop rendering and its note lines.
namespace {

using voxa::synth::Part;
using voxa::synth::Piece;
using voxa::synth::Signal;

// Two bars whose last chord rings on past the loop's end, through an echo and a room.
Piece Ringing(int repeat, double loopBeats) {
    Piece piece;
    piece.name = "Ringing";
    piece.rate = 8000;
    piece.bpm = 120.0;
    piece.loopBeats = loopBeats;
    Part part;
    part.instrument.fmIndex = 1.0;
    part.instrument.envelope = {0.005, 0.4, 0.3, 0.6};
    part.notes = "C4 E4 G4 C5 | A4 F4 D4 G4+B4";
    part.gate = 1.0;
    part.repeat = repeat;
    piece.parts.push_back(part);
    piece.echoSec = 0.25;
    piece.echoFeedback = 0.3;
    piece.echoMix = 0.3;
    piece.reverbMix = 0.3;
    return piece;
}

TEST(AudioSynthTest, ALoopSoundsAsThePassAfterOthersWould) {
    // Rendered as a loop, the clip is what a listener hears on a pass through the music once
    // it has played a few times: the tails of the previous pass are on its head.
    Signal loop, played;
    std::string error;
    ASSERT_TRUE(voxa::synth::RenderPiece(Ringing(1, 8.0), loop, error)) << error;
    Piece three = Ringing(3, 0.0);
    three.peak = 0.0;  // no trimming or scaling: compared by shape below
    ASSERT_TRUE(voxa::synth::RenderPiece(three, played, error)) << error;

    const std::size_t period = 4 * static_cast<std::size_t>(loop.rate);  // 8 beats at 120
    ASSERT_EQ(loop.samples.size(), period);
    ASSERT_GE(played.samples.size(), 3 * period);
    double scale = 0.0, loopPeak = 0.0;
    for (std::size_t i = 0; i < period; ++i) {
        scale = std::max(scale, std::abs(played.samples[2 * period + i]));
        loopPeak = std::max(loopPeak, std::abs(loop.samples[i]));
    }
    ASSERT_GT(scale, 0.0);
    double worst = 0.0;
    for (std::size_t i = 0; i < period; ++i)
        worst = std::max(
            worst, std::abs(loop.samples[i] / loopPeak - played.samples[2 * period + i] / scale));
    // So the step across the seam, last sample to first, is the music's own step there.
    EXPECT_LT(worst, 1e-3);
}

TEST(AudioSynthTest, NoteLinesAreReadOrRefusedByToken) {
    std::string error;
    const auto notes = voxa::synth::ParseNotes("/0.5 C4 F#3:2 | Bb5+D6@0.5 r x", error);
    ASSERT_TRUE(notes) << error;
    ASSERT_EQ(notes->size(), 5u);
    EXPECT_EQ((*notes)[0].midi, std::vector<int>{60});
    EXPECT_DOUBLE_EQ((*notes)[0].beats, 0.5);
    EXPECT_EQ((*notes)[1].midi, std::vector<int>{54});
    EXPECT_DOUBLE_EQ((*notes)[1].beats, 2.0);
    EXPECT_EQ((*notes)[2].midi, (std::vector<int>{82, 86}));
    EXPECT_DOUBLE_EQ((*notes)[2].velocity, 0.5);
    EXPECT_TRUE((*notes)[3].midi.empty());
    EXPECT_DOUBLE_EQ(voxa::synth::MidiToHz(69), 440.0);

    for (const char* bad : {"H4", "C", "C4:0", "C4:-1", "C4@2", "C4+", "/0", "C4:x"}) {
        SCOPED_TRACE(bad);
        error.clear();
        EXPECT_FALSE(voxa::synth::ParseNotes(bad, error));
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

TEST(AudioSynthTest, APartRunningPastItsLoopIsRefused) {
    Signal out;
    std::string error;
    EXPECT_FALSE(voxa::synth::RenderPiece(Ringing(2, 8.0), out, error));
    EXPECT_NE(error.find("past the loop"), std::string::npos) << error;
}

}  // namespace
