/*
 * Encodes a signal through libsndfile into a temporary file, then renames that over the target.
 * The encoder must be closed before the rename, since closing writes out the last data. Any
 * failure after opening removes the temporary file.
 */
#include "tools/audio_synth/OggWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <system_error>
#include <vector>

namespace voxa::synth {

bool WriteOgg(const std::filesystem::path& file, const Signal& signal, double quality,
              std::string& error) {
    SF_INFO info{};
    info.samplerate = signal.rate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    const std::filesystem::path temporary = file.string() + ".tmp";
    SNDFILE* out = sf_open(temporary.c_str(), SFM_WRITE, &info);
    if (!out) {
        error = "cannot write " + temporary.string() + ": " + sf_strerror(nullptr);
        return false;
    }
    double q = std::clamp(quality, 0.0, 1.0);
    // The quality must be set before the first samples are written.
    sf_command(out, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof(q));
    const auto frames = static_cast<sf_count_t>(signal.samples.size());
    const bool written = sf_writef_double(out, signal.samples.data(), frames) == frames;
    if (!written) error = "writing " + temporary.string() + ": " + sf_strerror(out);
    // Closes even after a failed write, but keeps the earlier error message.
    if (sf_close(out) != 0 && written) error = "closing " + temporary.string();
    std::error_code ec;
    // The text doubles as the failure flag, so callers pass it in empty.
    if (!error.empty()) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace voxa::synth
