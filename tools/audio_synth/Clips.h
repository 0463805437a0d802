#pragma once

#include <vector>

#include "tools/audio_synth/Score.h"

namespace voxa::synth {

// Every sound of the game: the four music loops, the result jingles and the effects. Files are
// named after their clip group; a group with variants names them group_0, group_1, ... in the
// order they are played by index.
std::vector<Piece> GameClips();

}  // namespace voxa::synth
