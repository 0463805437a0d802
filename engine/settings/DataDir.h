#pragma once

#include <filesystem>

namespace engine {

// The folder of the store: $VOXA_DATA_DIR if set, else $XDG_DATA_HOME/voxa, else
// ~/.local/share/voxa. A --data-dir option given to the game overrides all of these.
std::filesystem::path DefaultDataDir();

}  // namespace engine
