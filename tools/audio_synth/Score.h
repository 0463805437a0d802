#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/audio_synth/Instrument.h"
#include "tools/audio_synth/Voice.h"

namespace voxa::synth {

// One step of a line of music: the pitches sounding together (none for a rest) and its length.
struct NoteEvent {
    std::vector<int> midi;  // 60 is middle C (C4)
    double beats = 1.0;
    double velocity = 1.0;
};

// Reads a line of notes. Tokens are separated by spaces; "|" marks bars for the reader only.
//   C4 F#3 Bb5      a pitch: letter, optional # or b, octave (C4 = middle C)
//   C4+E4+G4        a chord
//   r               a rest (x is a drum hit, sounded at the part's own pitch)
//   E5:1.5          a length in beats (default: the current default length)
//   E5@0.6          a velocity, 0 to 1
//   /0.5            sets the default length of the tokens that follow
// Null with `error` naming the token when the line cannot be read.
std::optional<std::vector<NoteEvent>> ParseNotes(std::string_view line, std::string& error);

double MidiToHz(int midi);

// One line of a piece, played by one instrument.
struct Part {
    Instrument instrument;
    std::string notes;
    double velocity = 1.0;
    double gate = 0.9;  // share of each step that the note is held
    int transpose = 0;  // semitones
    double startBeat = 0.0;
    int repeat = 1;
    int drumMidi = 36;  // the pitch of "x" hits
};

// A sound to make: its parts, the room it sounds in, and how it is stored.
struct Piece {
    std::string name;  // the file name without suffix: a clip group, "_" and a suffix for variants
    int rate = 32000;
    double bpm = 60.0;       // at 60, beats are seconds
    double loopBeats = 0.0;  // above 0: a seamless loop of that many beats
    std::vector<Part> parts;
    double echoSec = 0.0;
    double echoFeedback = 0.3;
    double echoMix = 0.0;
    double reverbMix = 0.0;
    double reverbSize = 1.0;
    double peak = 0.8;     // of full scale, kept below clipping after encoding; 0: as rendered
    double quality = 0.3;  // Vorbis quality, 0 to 1
};

// Renders a piece to a signal at its rate; false with `error` for a part that cannot be read or
// that runs past the end of its loop.
bool RenderPiece(const Piece& piece, Signal& out, std::string& error);

}  // namespace voxa::synth
