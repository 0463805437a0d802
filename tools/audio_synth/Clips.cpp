/*
 * Writes the game's music, jingles and sound effects as scores in text, ready for a synthesizer to
 * render. Each clip is a Piece with a name, rate, tempo and mix, filled with Parts that pair an
 * Instrument with a string of notes. Loop, Jingle and Effect set the starting values of the three
 * families, and a clip's own function then adds its parts and overrides what differs. The builders
 * share no state and return by value, so a clip can be changed without touching another unless
 * they use the same instrument function. GameClips gathers the finished pieces.
 */
#include "tools/audio_synth/Clips.h"

#include <string>
#include <utility>

namespace voxa::synth {
namespace {

// Half the rate is the highest frequency a clip can hold: 11,025 Hz for the music, 16,000 Hz for
// jingles and effects.
constexpr int kMusicRate = 22050;
constexpr int kEffectRate = 32000;

// ---- Instruments -------------------------------------------------------------------------

Instrument MusicBox() {
    Instrument i;
    i.kind = ToneKind::Fm;
    // A whole-number ratio keeps the FM overtones on multiples of the note, so the tone stays
    // clearly pitched however bright it starts.
    i.fmRatio = 5.0;
    i.fmIndex = 1.4;
    i.fmIndexDecay = 0.25;
    i.envelope = {0.002, 0.6, 0.0, 0.3};
    i.gain = 0.5;
    return i;
}

Instrument Bell() {
    // Starts from the music box and keeps its kind and gain, so a change to either there reaches
    // the bell too.
    Instrument i = MusicBox();
    // The half in 3.5 puts overtones between the note's harmonics, which gives the clang of a
    // bell.
    i.fmRatio = 3.5;
    i.fmIndex = 2.0;
    i.fmIndexDecay = 0.12;
    i.envelope = {0.002, 0.3, 0.0, 0.15};
    return i;
}

Instrument ElectricPiano() {
    Instrument i;
    i.kind = ToneKind::Fm;
    i.fmRatio = 1.0;
    i.fmIndex = 1.6;
    i.fmIndexDecay = 0.4;
    i.envelope = {0.004, 0.7, 0.25, 0.25};
    i.vibratoHz = 5.0;
    i.vibratoCents = 4.0;
    i.gain = 0.5;
    return i;
}

Instrument Pluck() {
    Instrument i;
    i.kind = ToneKind::Fm;
    i.fmRatio = 1.0;
    // The strike is bright and dulls fast by two routes at once: the FM index dies over 0.07 and
    // the filter boost over 0.06.
    i.fmIndex = 3.0;
    i.fmIndexDecay = 0.07;
    i.envelope = {0.002, 0.22, 0.05, 0.08};
    i.lowpassHz = 2500.0;
    i.filterBoost = 1.5;
    i.filterDecay = 0.06;
    i.gain = 0.5;
    return i;
}

Instrument Pad() {
    Instrument i;
    i.kind = ToneKind::Additive;
    i.harmonics = {1.0, 0.45, 0.3, 0.2, 0.14, 0.1, 0.07};
    i.detuneCents = 9.0;
    i.envelope = {0.35, 1.5, 0.75, 0.7};
    i.lowpassHz = 1400.0;
    // The pad plays chords of three or four notes, so its level counts several times over: four
    // notes at 0.18 can add up to 0.72.
    i.gain = 0.18;
    return i;
}

Instrument Bass() {
    Instrument i;
    i.kind = ToneKind::Additive;
    i.harmonics = {1.0, 0.5, 0.25, 0.12};
    i.envelope = {0.004, 0.35, 0.55, 0.06};
    i.lowpassHz = 500.0;
    i.filterBoost = 2.0;
    i.filterDecay = 0.06;
    i.gain = 0.45;
    return i;
}

Instrument Kick() {
    Instrument i;
    i.kind = ToneKind::Fm;
    i.pitchSweep = 3.0;
    i.sweepTime = 0.025;
    i.envelope = {0.001, 0.13, 0.0, 0.04};
    i.drive = 0.8;
    i.gain = 0.7;
    return i;
}

Instrument HiHat() {
    Instrument i;
    i.kind = ToneKind::Noise;
    // In the loops, stored at 22,050 Hz, this leaves only the band from 6,000 to 11,025 Hz.
    i.highpassHz = 6000.0;
    i.envelope = {0.001, 0.025, 0.0, 0.02};
    i.gain = 0.22;
    return i;
}

Instrument Clap() {
    Instrument i;
    i.kind = ToneKind::Noise;
    // Keeps the clap's noise between 900 and 5,000 Hz, below the band where the hi-hat starts.
    i.highpassHz = 900.0;
    i.lowpassHz = 5000.0;
    i.envelope = {0.001, 0.07, 0.0, 0.05};
    i.gain = 0.35;
    return i;
}

// ---- Music loops -------------------------------------------------------------------------

Part Line(Instrument instrument, std::string notes, double velocity, int repeat = 1) {
    // In the notes "/0.5" sets the length in beats for what follows, ":1.5" gives one note its
    // own, "+" joins a chord, "r" rests, "x" is an unpitched hit and "|" only divides bars.
    // Without a "/" a note lasts one beat. `repeat` plays the string again: a 4-beat bar with 12
    // repeats fills 48 beats.
    Part p;
    p.instrument = std::move(instrument);
    p.notes = std::move(notes);
    p.velocity = velocity;
    p.repeat = repeat;
    return p;
}

// Music is stored at a lower rate than effects: it carries little above 10 kHz.
Piece Loop(std::string name, double bpm, double beats) {
    Piece p;
    p.name = std::move(name);
    p.rate = kMusicRate;
    p.bpm = bpm;
    // Each part of a loop adds up to exactly this many beats, repeats included; keep that when
    // editing notes. The playing time follows from the tempo: 32 beats at 90 take 32 * 60 / 90 =
    // 21.3 s.
    p.loopBeats = beats;
    p.peak = 0.7;
    p.quality = 0.3;
    return p;
}

// Calm and open: C major, I-vi-IV-V, a music-box arpeggio under a soft piano tune.
Piece MenuMusic() {
    Piece p = Loop("BgMusicMenu", 90.0, 32.0);
    p.parts.push_back(Line(Pad(), "C4+E4+G4:4 | A3+C4+E4:4 | F3+A3+C4:4 | G3+B3+D4:4", 1.0, 2));
    p.parts.push_back(Line(Bass(), "C3:2 C3:2 | A2:2 A2:2 | F2:2 F2:2 | G2:2 G2:2", 0.7, 2));
    // 32 notes of half a beat make 16 beats, played twice for the 32 of the loop.
    p.parts.push_back(Line(MusicBox(),
                           "/0.5 C5 G5 E5 G5 C6 G5 E5 G5 | A4 E5 C5 E5 A5 E5 C5 E5 |"
                           " F4 C5 A4 C5 F5 C5 A4 C5 | G4 D5 B4 D5 G5 D5 B4 D5",
                           0.35, 2));
    // Eight bars written out once, so the tune runs over two rounds of the chords.
    p.parts.push_back(Line(ElectricPiano(),
                           "E5:1.5 D5:0.5 C5 G4 | A4:1.5 B4:0.5 C5 E5 | F5:1.5 E5:0.5 D5 C5 |"
                           " D5:3 r | E5:1.5 D5:0.5 C5 E5 | A5:1.5 G5:0.5 E5 C5 | D5 F5 A5 G5 |"
                           " G5:2 F5 D5",
                           0.9));
    // The rests fall on the beats and the hits between them, with every second hit a little
    // stronger.
    Part shaker = Line(HiHat(), "/0.5 r x@0.5 r x@0.7 r x@0.5 r x@0.7", 0.6, 8);
    p.parts.push_back(shaker);
    p.reverbMix = 0.35;
    p.reverbSize = 1.3;
    p.peak = 0.7;
    return p;
}

// Driving and bright: A minor at 120, four-on-the-floor drums, a plucked lead.
Piece LevelMusic() {
    Piece p = Loop("BgMusicNormal", 120.0, 48.0);
    // Hits at beats 0, 2 and 3.5 of the bar; the clap below answers at 1 and 3.
    p.parts.push_back(Line(Kick(), "x r x r:0.5 x:0.5", 1.0, 12));
    p.parts.push_back(Line(Clap(), "r x r x", 0.8, 12));
    p.parts.push_back(Line(HiHat(), "/0.5 x@0.6 x x@0.6 x x@0.6 x x@0.6 x", 0.8, 12));
    // The third and seventh notes of each bar jump up an octave.
    p.parts.push_back(Line(Bass(),
                           "/0.5 A2 A2 A3 A2 A2 A2 A3 A2 | F2 F2 F3 F2 F2 F2 F3 F2 |"
                           " C3 C3 C4 C3 C3 C3 C4 C3 | G2 G2 G3 G2 G2 G2 G3 G2",
                           0.8, 3));
    p.parts.push_back(Line(Pad(), "A3+C4+E4:4 | F3+A3+C4:4 | C4+E4+G4:4 | G3+B3+D4:4", 0.7, 3));
    // The trailing space matters: the phrases are joined as plain text, and without it the last
    // note would run into the next phrase's first.
    const std::string phraseA =
        "/0.5 E5 A5 r A5 G5 E5 D5 E5 | C5:1 r A4 C5 D5 E5:1 | G5 E5 r C5 D5 E5 G5:1 |"
        " D5:1.5 B4 D5:1 r:1 ";
    // Has no "/0.5" of its own and takes the length set by phraseA, so it can't be moved to the
    // front as it stands.
    const std::string phraseB =
        "A5:1 C6:1 B5 A5 G5:1 | A5:1.5 F5 E5:1 C5:1 | E5 G5 C6:1 B5 G5 E5:1 |"
        " D5 E5 D5 B4 G4:2 ";
    const std::string phraseEnd =
        "/0.5 E5 A5 r A5 G5 E5 D5 E5 | C5:1 r A4 C5 D5 E5:1 | G5 E5 r C5 D5 E5 G5:1 |"
        " D5:1 B4:1 G4:1 B4:1";
    // Three phrases of 16 beats fill the 48 of the loop.
    p.parts.push_back(Line(Pluck(), phraseA + phraseB + phraseEnd, 0.9));
    // Tied to the tempo: three quarters of a beat at 120 is 0.75 * 60 / 120 = 0.375 s. Change it
    // together with the bpm.
    p.echoSec = 0.375;  // a dotted eighth
    p.echoFeedback = 0.3;
    p.echoMix = 0.25;
    p.reverbMix = 0.2;
    p.peak = 0.7;
    return p;
}

// Wistful: D minor at 84, a lonely music box over slow chords.
Piece StoryMusicBefore() {
    Piece p = Loop("BgMusicStoryBeforeCombine", 84.0, 32.0);
    // B flat is written as A#. The last chord, A major with its C#, pulls back to the D minor that
    // opens the loop.
    p.parts.push_back(Line(Pad(),
                           "D4+F4+A4:4 | A#3+D4+F4:4 | F3+A3+C4:4 | C4+E4+G4:4 | D4+F4+A4:4 |"
                           " A#3+D4+F4:4 | G3+A#3+D4:4 | A3+C#4+E4:4",
                           1.0));
    p.parts.push_back(Line(Bass(), "D2:4 A#1:4 F2:4 C2:4 D2:4 A#1:4 G1:4 A1:4", 0.6));
    p.parts.push_back(Line(MusicBox(),
                           "A5 F5:0.5 E5:0.5 D5 A4 | A#4:1.5 D5:0.5 F5:2 | C6 A5:0.5 G5:0.5 F5 C5 |"
                           " E5:2 G5 E5 | D5 F5:0.5 A5:0.5 D6:1.5 C6:0.5 | A#5 A5:0.5 G5:0.5 F5:2 |"
                           " G5 A#5 A5:0.5 G5:0.5 F5 | E5:1.5 C#5:0.5 A4:2",
                           0.9));
    p.parts.push_back(Line(ElectricPiano(),
                           "/1 D4 A4 F4 A4 | D4 A#4 F4 A#4 | C4 A4 F4 A4 |"
                           " C4 G4 E4 G4 | D4 A4 F4 A4 | D4 A#4 F4 A#4 |"
                           " D4 A#4 G4 A#4 | C#4 A4 E4 A4",
                           0.3));
    p.reverbMix = 0.45;
    p.reverbSize = 1.5;
    p.peak = 0.7;
    return p;
}

// Warm and happy: F major at 100, the two balls together.
Piece StoryMusicAfter() {
    // Ten bars of 4 beats, 24 s at this tempo. An odd count like this is why the chords are
    // written out in full instead of repeated.
    Piece p = Loop("BgMusicStoryAfterCombine", 100.0, 40.0);
    p.parts.push_back(Line(Pad(),
                           "F3+A3+C4:4 | C4+E4+G4:4 | D4+F4+A4:4 | A#3+D4+F4:4 | F3+A3+C4:4 |"
                           " C4+E4+G4:4 | A#3+D4+F4:4 | C4+E4+G4:4 | A#3+D4+F4:4 | C4+E4+G4:4",
                           0.9));
    p.parts.push_back(Line(Bass(),
                           "F2:2 C3:2 | C2:2 G2:2 | D2:2 A2:2 | A#1:2 F2:2 | F2:2 C3:2 |"
                           " C2:2 G2:2 | A#1:2 F2:2 | C2:2 G2:2 | A#1:2 F2:2 | C2:2 E2:2",
                           0.8));
    p.parts.push_back(Line(Kick(), "x:2 x:2", 0.7, 10));
    p.parts.push_back(Line(Clap(), "r x r x", 0.5, 10));
    p.parts.push_back(Line(HiHat(), "/0.5 x@0.5 x x@0.5 x x@0.5 x x@0.5 x", 0.6, 10));
    const std::string tune =
        "A5 C6 A5:0.5 G5:0.5 F5 | G5:1.5 E5:0.5 C5:2 | D5 F5 A5 D6 | C6 A#5:0.5 A5:0.5 F5:2 |"
        " A5:0.5 A5:0.5 C6 F6 E6:0.5 D6:0.5 | C6 G5 E5 G5 | F5 A#5 D6 C6:0.5 A#5:0.5 |"
        " A5:2 G5:2 | F5 G5:0.5 A5:0.5 A#5 D6 | C6:2 E5 G5";
    p.parts.push_back(Line(ElectricPiano(), tune, 0.9));
    // The same tune again, much softer, adds a sparkle to the piano; sharing one string keeps the
    // two in step.
    p.parts.push_back(Line(MusicBox(), tune, 0.25));
    p.reverbMix = 0.3;
    p.reverbSize = 1.2;
    p.peak = 0.7;
    return p;
}

// ---- Result jingles ----------------------------------------------------------------------

Piece Jingle(std::string name, double bpm) {
    // loopBeats is not set here, unlike in Loop.
    Piece p;
    p.name = std::move(name);
    p.rate = kEffectRate;
    p.bpm = bpm;
    p.reverbMix = 0.3;
    p.reverbSize = 1.2;
    p.peak = 0.8;
    p.quality = 0.35;
    return p;
}

// A rising major fanfare that lands on a bright C major chord.
Piece WinJingle() {
    Piece p = Jingle("GameWinNormal", 150.0);
    p.parts.push_back(Line(Pluck(), "/0.5 G4 C5 E5 G5 | E5 G5 C6:2", 1.0));
    // The two rests bring the bells in at beat 3, together with the pluck's last C6 and the bass's
    // return to C3. All parts end at beat 5, which is 2 s at 150.
    p.parts.push_back(Line(Bell(), "r:2 r:1 C6+E6+G6:2", 0.6));
    p.parts.push_back(Line(Bass(), "C3:2 G2:1 C3:2", 0.9));
    // Comes in at beat 2, one beat ahead of the final chord, because the pad swells slowly. Its
    // velocity is above 1 since its gain is only 0.18.
    p.parts.push_back(Line(Pad(), "r:2 C4+E4+G4+C5:3", 1.5));
    return p;
}

// The story's happy ending: slower, warmer, in F major.
Piece StoryWinJingle() {
    Piece p = Jingle("GameWinStory_0", 100.0);
    p.parts.push_back(Line(ElectricPiano(), "F5 A5 C6 | A#5:0.5 A5:0.5 G5 | A5:3", 1.0));
    // Waits 3 + 2 beats to ring with the tune's last A5, which starts at beat 5.
    p.parts.push_back(Line(MusicBox(), "r:3 r:2 F6+A6+C7:2", 0.4));
    p.parts.push_back(Line(Pad(), "F3+A3+C4:3 | A#3+D4+F4:2 | F3+A3+C4+F4:3", 1.4));
    p.parts.push_back(Line(Bass(), "F2:3 A#1:2 F2:3", 0.8));
    return p;
}

// The level-pass sparkle: a quick run up to a ringing chord.
Piece LevelPassSparkle() {
    // At 60 a beat lasts one second, so the lengths below can be read as seconds.
    Piece p = Jingle("GameWinStory_1", 60.0);
    p.parts.push_back(Line(Bell(), "/0.05 C6 E6 G6 C7 E7 G7:0.6", 0.8));
    // Enters at 0.3 s, just after the run reaches its top note at 5 * 0.05 = 0.25 s.
    p.parts.push_back(Line(MusicBox(), "r:0.3 C6+E6+G6:0.8", 0.5));
    p.echoSec = 0.12;
    p.echoMix = 0.3;
    return p;
}

// A sagging minor fall: the last note droops and wobbles.
Piece FailJingle() {
    Piece p = Jingle("GameFailNormal", 110.0);
    Instrument horn;
    horn.kind = ToneKind::Additive;
    horn.harmonics = {1.0, 0.6, 0.4, 0.25, 0.15};
    horn.envelope = {0.03, 0.6, 0.6, 0.25};
    horn.lowpassHz = 1800.0;
    horn.vibratoHz = 5.5;
    horn.vibratoCents = 12.0;
    horn.gain = 0.4;
    p.parts.push_back(Line(horn, "G4 F4 D#4", 1.0));
    // The droop belongs to the instrument and would bend the whole part, so the last note gets a
    // copy of the horn and a part of its own.
    Instrument droop = horn;
    droop.pitchDrift = -0.12;
    Part last = Line(droop, "D4:3", 1.0);
    // The three notes before it take one beat each. The pad and bass get to the same beat with a
    // rest of 3.
    last.startBeat = 3.0;
    p.parts.push_back(last);
    p.parts.push_back(Line(Pad(), "r:3 C3+D#3+G3:3", 1.2));
    p.parts.push_back(Line(Bass(), "r:3 C2:3", 0.8));
    return p;
}

// The story's sad ending: a slow D minor descent.
Piece StoryFailJingle() {
    Piece p = Jingle("GameFailStory", 80.0);
    // 4 + 3 beats, matched by 2 + 2 + 3 in the pad and bass: 7 beats, or 5.25 s at 80.
    p.parts.push_back(Line(MusicBox(), "A4 G4 F4 E4 | D4:3", 1.0));
    p.parts.push_back(Line(Pad(), "D3+F3+A3:2 | A#2+D3+F3:2 | D3+F3+A3:3", 1.2));
    p.parts.push_back(Line(Bass(), "D2:2 A#1:2 D2:3", 0.7));
    p.reverbMix = 0.45;
    p.reverbSize = 1.5;
    return p;
}

// ---- Effects -----------------------------------------------------------------------------

Piece Effect(std::string name) {
    Piece p;
    // No tempo is set, so lengths in effects rest on Piece's default bpm. CountDown needs that
    // beat to be one second long.
    p.name = std::move(name);
    p.rate = kEffectRate;
    p.peak = 0.85;
    p.quality = 0.4;
    return p;
}

// The bounce: a short bright pluck with a fifth on top, gone in a fifth of a second.
Piece Bounce() {
    Piece p = Effect("PlayerJump");
    Instrument pluck;
    pluck.fmRatio = 2.0;
    pluck.fmIndex = 2.5;
    pluck.fmIndexDecay = 0.03;
    pluck.pitchSweep = 1.12;
    pluck.sweepTime = 0.015;
    pluck.envelope = {0.001, 0.06, 0.0, 0.05};
    p.parts.push_back(Line(pluck, "A5:0.08", 1.0));
    // A separate part starts at beat 0 as well, so the fifth sounds with the main note and not
    // after it.
    p.parts.push_back(Line(pluck, "E6:0.06", 0.35));
    p.reverbMix = 0.1;
    return p;
}

// A floor breaking: a crunchy noise burst with a metallic thud under it. Its pitch climbs with
// the combo, so it starts low.
Instrument Crunch(double lowpassHz, double decay) {
    // The two filters leave a band of noise from 250 Hz up to lowpassHz. The small crush asks for
    // a higher, shorter burst (3,500 Hz, 0.06) than the big one (2,200 Hz, 0.16).
    Instrument i;
    i.kind = ToneKind::Noise;
    i.lowpassHz = lowpassHz;
    i.filterBoost = 1.5;
    i.filterDecay = 0.03;
    i.highpassHz = 250.0;
    i.envelope = {0.001, decay, 0.0, 0.04};
    i.drive = 2.5;
    i.gain = 0.7;
    return i;
}

Instrument Thud(double decay) {
    Instrument i;
    // A ratio that is not a whole number gives overtones off the note's harmonics, hence the
    // metallic ring.
    i.fmRatio = 1.41;
    i.fmIndex = 3.5;
    i.fmIndexDecay = 0.04;
    i.pitchSweep = 1.8;
    i.sweepTime = 0.03;
    i.envelope = {0.001, decay, 0.0, 0.05};
    i.drive = 1.5;
    i.gain = 0.6;
    return i;
}

Piece SmallCrush() {
    Piece p = Effect("GroundSmallSplit");
    // All three layers start together: the noise, the thud on C4 and a softer thud a fifth above
    // it.
    p.parts.push_back(Line(Crunch(3500.0, 0.06), "x:0.06", 1.0));
    p.parts.push_back(Line(Thud(0.08), "C4:0.08", 1.0));
    p.parts.push_back(Line(Thud(0.05), "G4:0.05", 0.4));
    p.reverbMix = 0.12;
    return p;
}

Piece BigCrush() {
    Piece p = Effect("GroundBigSplit");
    // Two bursts, the second at beat 0.12, over thuds more than an octave lower than in the small
    // crush, make the break sound heavier.
    p.parts.push_back(Line(Crunch(2200.0, 0.16), "x:0.12 x:0.2", 1.0));
    p.parts.push_back(Line(Thud(0.2), "G2:0.25", 1.0));
    p.parts.push_back(Line(Thud(0.1), "D3:0.1", 0.5));
    p.reverbMix = 0.2;
    return p;
}

// A pick-up: a rising sparkle of bells.
Piece PickUp() {
    Piece p = Effect("PropAcquiredUniversal");
    p.parts.push_back(Line(Bell(), "/0.045 E6 G6 B6 E7:0.35", 0.9));
    Instrument shimmer = MusicBox();
    // Shortens only this copy of the music box.
    shimmer.envelope = {0.002, 0.15, 0.0, 0.1};
    Part top = Line(shimmer, "B7:0.1 E8:0.2", 0.25);
    // The run reaches its long E7 at 3 * 0.045 = 0.135, so the shimmer comes in almost exactly
    // with it.
    top.startBeat = 0.13;
    p.parts.push_back(top);
    p.echoSec = 0.09;
    p.echoFeedback = 0.35;
    p.echoMix = 0.3;
    return p;
}

// The last three seconds: three clock beeps a second apart, the third one higher.
Piece CountDown() {
    Piece p = Effect("CountDown3s");
    Instrument beep;
    beep.fmRatio = 2.0;
    beep.fmIndex = 0.6;
    beep.envelope = {0.003, 0.08, 0.5, 0.06};
    // 0.12 of sound and 0.88 of rest make one full beat, so the beeps start at 0, 1 and 2. Change
    // both figures together.
    p.parts.push_back(Line(beep, "A5:0.12 r:0.88 A5:0.12 r:0.88 E6:0.25", 1.0));
    p.reverbMix = 0.1;
    return p;
}

// The two balls joining: two voices meet on one note and bloom into a major chord.
Piece Joining() {
    Piece p = Effect("PropCombine");
    p.parts.push_back(Line(Bell(), "/0.08 C5 E5 G5 C6 E6 G6 C7:0.5", 0.8));
    // Runs down while the part above runs up. Both reach C6 on their fourth note, at 3 * 0.08 =
    // 0.24, and their long last notes start together at 0.48.
    p.parts.push_back(Line(Bell(), "/0.08 C7 G6 E6 C6 G5 E5 C6:0.5", 0.5));
    Part bloom = Line(Pad(), "C4+G4+C5+E5:1.0", 2.5);
    // Slightly before the last notes at 0.48, giving the pad a head start on its slow swell.
    bloom.startBeat = 0.45;
    p.parts.push_back(bloom);
    Part sparkle = Line(MusicBox(), "/0.06 E7 G7 C8 G7 E7", 0.3);
    sparkle.startBeat = 0.6;
    p.parts.push_back(sparkle);
    p.reverbMix = 0.35;
    p.reverbSize = 1.2;
    return p;
}

}  // namespace

std::vector<Piece> GameClips() {
    // The builders are private to this source, so a new clip reaches callers only once it is
    // listed here. Each call builds the whole list again.
    return {MenuMusic(),       LevelMusic(),     StoryMusicBefore(), StoryMusicAfter(),
            WinJingle(),       StoryWinJingle(), LevelPassSparkle(), FailJingle(),
            StoryFailJingle(), Bounce(),         SmallCrush(),       BigCrush(),
            PickUp(),          CountDown(),      Joining()};
}

}  // namespace voxa::synth
