#pragma once

#include <cstdint>

namespace engine {

struct MipSize {
    int width = 0;
    int height = 0;
};

// The size of the level below: each side halved, rounded down, never under 1.
MipSize NextMipSize(MipSize size);

// Writes the level below an RGBA8 level into `below` (NextMipSize(size) texels): each texel is
// the average of the texels it covers, weighted by how much of each it covers, each channel on
// its own (alpha does not weight the colours, as a GPU's own mipmaps do not).
void BoxFilterMipLevel(const std::uint8_t* level, MipSize size, std::uint8_t* below);

}  // namespace engine
