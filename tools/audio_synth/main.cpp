// voxa_audio_synth: renders every music loop, jingle and sound effect of the game from the note
// and instrument tables in Clips.cpp and writes them as mono Ogg/Vorbis files.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <filesystem>
#include <string>

#include "tools/audio_synth/Clips.h"
#include "tools/audio_synth/OggWriter.h"
#include "tools/audio_synth/Score.h"

int main(int argc, char** argv) {
    CLI::App cli{"Synthesize the game's music and sound effects"};
    std::string folder = "assets/VOXA/Audios";
    std::string only;
    cli.add_option("--out", folder, "folder to write the clips to")->capture_default_str();
    cli.add_option("--only", only, "render just the clip of this file name");
    CLI11_PARSE(cli, argc, argv);

    std::error_code ec;
    // With the error code passed in, a folder that cannot be made does not throw here.
    std::filesystem::create_directories(folder, ec);
    int written = 0;
    std::uintmax_t bytes = 0;
    for (const voxa::synth::Piece& piece : voxa::synth::GameClips()) {
        // An empty filter lets each clip through. Otherwise the name must match exactly, without
        // the .ogg ending, and skipped clips are not rendered.
        if (!only.empty() && piece.name != only) continue;
        voxa::synth::Signal signal;
        std::string error;
        // The first clip that fails ends the run with exit code 1; clips written before it stay in
        // the folder.
        if (!voxa::synth::RenderPiece(piece, signal, error)) {
            fmt::print(stderr, "{}\n", error);
            return 1;
        }
        const auto file = std::filesystem::path(folder) / (piece.name + ".ogg");
        if (!voxa::synth::WriteOgg(file, signal, piece.quality, error)) {
            fmt::print(stderr, "{}\n", error);
            return 1;
        }
        const auto size = std::filesystem::file_size(file, ec);
        bytes += size;
        ++written;
        // The signal is mono, so the sample count over the rate is the length in seconds: 66150
        // samples at 44100 Hz print as 1.50 s.
        fmt::print("{:<28} {:6.2f} s {:5} Hz {:7} bytes\n", piece.name,
                   static_cast<double>(signal.samples.size()) / signal.rate, signal.rate, size);
    }
    // The count stays 0 when the filter matched no piece, so a mistyped name ends in an error, not
    // a silent success.
    if (written == 0) {
        fmt::print(stderr, "no clip is named \"{}\"\n", only);
        return 1;
    }
    fmt::print("wrote {} clips, {} bytes, to {}\n", written, bytes, folder);
    return 0;
}
