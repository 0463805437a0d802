#pragma once

#include <cstdint>

namespace engine {

struct Image;

// Uploads RGBA8 pixels, bottom row first, as a GL texture: clamped at the edges, filtered
// linearly, with mipmaps when asked. Answers the texture's GL name.
unsigned UploadRgbaTexture(int width, int height, const std::uint8_t* rowsBottomUp, bool mipmaps);

// Uploads a picture, which is stored top row first, so that texture coordinate (0, 0) is its
// bottom-left corner.
unsigned UploadImageTexture(const Image& image, bool mipmaps);

}  // namespace engine
