/*
 * Turns note text into events and events into finished audio. Each part's line is parsed once,
 * checked against the loop length, then played the given number of times, with every pitch mixed
 * into one shared output signal. Effects, loop wrapping and levelling run once over that mix,
 * after all parts. The first unreadable or overlong part stops the render with an error, leaving
 * the output partly filled.
 */
#include "tools/audio_synth/Score.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "tools/audio_synth/Effects.h"

namespace voxa::synth {
namespace {

// Semitones count from C because octave numbers change there. F#3 is 5 + 1 + (3 + 1) * 12 = 54,
// and Bb5 is 11 - 1 + 72 = 82.
std::optional<int> ParsePitch(std::string_view text) {
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return std::nullopt;
    int semitone = kSteps[text[0] - 'A'];
    std::size_t pos = 1;
    if (pos < text.size() && (text[pos] == '#' || text[pos] == 'b')) {
        semitone += text[pos] == '#' ? 1 : -1;
        ++pos;
    }
    int octave = 0;
    const auto [end, ec] = std::from_chars(text.data() + pos, text.data() + text.size(), octave);
    if (ec != std::errc() || end != text.data() + text.size() || pos == text.size())
        return std::nullopt;
    return (octave + 1) * 12 + semitone;
}

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters fail, so "1.5x" is no number. The negated comparison also rejects NaN,
    // which a plain test for below zero would let through.
    if (ec != std::errc() || end != text.data() + text.size() || !(value >= 0.0))
        return std::nullopt;
    return value;
}

// A chord or rest with its optional ":length" and "@velocity".
bool ParseStep(std::string_view token, double defaultBeats, int drumMidi, NoteEvent& event) {
    event.beats = defaultBeats;
    const std::size_t at = token.find('@');
    if (at != std::string_view::npos) {
        const auto velocity = ParseNumber(token.substr(at + 1));
        if (!velocity || *velocity > 1.0) return false;
        event.velocity = *velocity;
        token = token.substr(0, at);
    }
    const std::size_t colon = token.find(':');
    if (colon != std::string_view::npos) {
        const auto beats = ParseNumber(token.substr(colon + 1));
        if (!beats || *beats <= 0.0) return false;
        event.beats = *beats;
        token = token.substr(0, colon);
    }
    if (token == "r") return true;
    if (token == "x") {
        event.midi.push_back(drumMidi);
        return true;
    }
    // Takes one pitch per pass up to the next plus sign, so "C4+E4+G4" gives 60, 64, 67. A
    // trailing plus leaves an empty pitch, which fails.
    for (;;) {
        const std::size_t plus = token.find('+');
        const auto pitch = ParsePitch(token.substr(0, plus));
        if (!pitch) return false;
        event.midi.push_back(*pitch);
        if (plus == std::string_view::npos) return true;
        token = token.substr(plus + 1);
    }
}

std::optional<std::vector<NoteEvent>> ParseLine(std::string_view line, int drumMidi,
                                                std::string& error) {
    std::vector<NoteEvent> events;
    // Each line starts again at one beat; a default length set in one part does not carry into
    // another.
    double defaultBeats = 1.0;
    std::istringstream words{std::string(line)};
    std::string token;
    while (words >> token) {
        if (token == "|") continue;
        if (token[0] == '/') {
            const auto beats = ParseNumber(std::string_view(token).substr(1));
            if (!beats || *beats <= 0.0) {
                error = "bad default length \"" + token + "\"";
                return std::nullopt;
            }
            defaultBeats = *beats;
            continue;
        }
        NoteEvent event;
        if (!ParseStep(token, defaultBeats, drumMidi, event)) {
            error = "bad note \"" + token + "\"";
            return std::nullopt;
        }
        events.push_back(std::move(event));
    }
    return events;
}

double LengthBeats(const std::vector<NoteEvent>& events) {
    double beats = 0.0;
    for (const NoteEvent& e : events)
        beats += e.beats;
    return beats;
}

}  // namespace

std::optional<std::vector<NoteEvent>> ParseNotes(std::string_view line, std::string& error) {
    return ParseLine(line, 36, error);
}

double MidiToHz(int midi) {
    // Note 69 is 440 Hz and twelve semitones double it, so 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool RenderPiece(const Piece& piece, Signal& out, std::string& error) {
    out = Signal{piece.rate, {}};
    const double beatSec = 60.0 / piece.bpm;
    // Noise differs from note to note but every render of a piece is the same.
    std::uint32_t seed = 2166136261u;
    for (char c : piece.name)
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;

    for (std::size_t p = 0; p < piece.parts.size(); ++p) {
        const Part& part = piece.parts[p];
        const auto events = ParseLine(part.notes, part.drumMidi, error);
        if (!events) {
            error = piece.name + ", part " + std::to_string(p + 1) + ": " + error;
            return false;
        }
        // Only written beats count, rests included; release tails may run over and are wrapped
        // later. A 4-beat line from beat 4 played 3 times ends at 16. The small tolerance below
        // absorbs rounding in summed lengths.
        const double end = part.startBeat + LengthBeats(*events) * part.repeat;
        if (piece.loopBeats > 0.0 && end > piece.loopBeats + 1e-9) {
            error = piece.name + ", part " + std::to_string(p + 1) + " runs to beat " +
                    std::to_string(end) + ", past the loop's " + std::to_string(piece.loopBeats);
            return false;
        }
        double beat = part.startBeat;
        for (int r = 0; r < part.repeat; ++r) {
            for (const NoteEvent& e : *events) {
                // Chord notes share one start beat. The gate shortens only the hold, not the step:
                // at 120 bpm and gate 0.9, one beat sounds for 0.45 s and the next starts at 0.5
                // s.
                for (int midi : e.midi)
                    RenderNote(part.instrument, MidiToHz(midi + part.transpose), beat * beatSec,
                               e.beats * part.gate * beatSec, e.velocity * part.velocity, ++seed,
                               out);
                beat += e.beats;
            }
        }
    }
    // The order matters: the echo's repeats pass through the reverb, both tails exist before
    // wrapping folds them in, and levels are set after wrapping because folding can raise the
    // peak.
    if (piece.echoMix > 0.0) AddEcho(out, piece.echoSec, piece.echoFeedback, piece.echoMix);
    if (piece.reverbMix > 0.0) AddReverb(out, piece.reverbMix, piece.reverbSize);
    if (piece.loopBeats > 0.0)
        WrapIntoLoop(
            out, static_cast<std::size_t>(std::llround(piece.loopBeats * beatSec * piece.rate)));
    NormalizePeak(out, piece.peak);
    // A one-shot ends where its tail has fallen 60 dB under its peak.
    if (piece.loopBeats <= 0.0) TrimSilence(out, 1e-3 * piece.peak, 0.01);
    return true;
}

}  // namespace voxa::synth
