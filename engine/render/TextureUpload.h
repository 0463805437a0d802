#pragma once

#include <cstdint>

#include "engine/render/GpuTexture.h"

namespace engine {

struct Image;

// Uploads RGBA8 pixels, bottom row first, as a GL texture: clamped at the edges, filtered
// linearly, with mipmaps when asked: every level down to 1x1, each the box average of the one
// above, made on the CPU.
GpuTexture UploadRgbaTexture(int width, int height, const std::uint8_t* rowsBottomUp, bool mipmaps);

// Uploads a picture, which is stored top row first, so that texture coordinate (0, 0) is its
// bottom-left corner.
GpuTexture UploadImageTexture(const Image& image, bool mipmaps);

}  // namespace engine
