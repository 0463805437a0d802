#pragma once

#include <string>
#include <vector>

#include "engine/core/Sequence.h"

// The costly assets the game scene's start-up reads (every sound clip, every screen's template,
// the user interface), loaded into the resource cache ahead of it, one asset a frame, while the
// logo plays. Start-up then finds them loaded and the menu is up a frame after the logo ends;
// what it does and in which order stays the same. Whatever is not loaded yet when the logo ends
// start-up loads itself, as before.
namespace GameScenePreload {

struct Asset {
    enum class Kind { Clip, Template };
    Kind kind;
    std::string path;

    bool operator==(const Asset&) const = default;
};

// The assets in the order they are loaded.
std::vector<Asset> Plan();

// Loads the plan's assets, one each frame; ends when all are in the cache.
engine::Sequence LoadAhead();

}  // namespace GameScenePreload
