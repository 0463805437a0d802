/*
 * Copies the pixels GL has drawn into memory, then flips and opaques them; a size without area
 * gives an empty picture and no GL call.
 */
#include "engine/render/FrameCapture.h"

#include <epoxy/gl.h>

#include <cstring>

namespace engine {

Image CaptureFrame(glm::ivec2 size) {
    Image image;
    if (size.x <= 0 || size.y <= 0) return image;
    image.width = size.x;
    image.height = size.y;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(size.x) * size.y * 4);
    // Rows are packed without padding, whatever alignment was set before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    // GL hands over the bottom row first: with a height of 3, output row 0 comes from row 2.
    for (int y = 0; y < size.y; ++y)
        std::memcpy(&image.rgba[y * row], &bottomUp[(size.y - 1 - y) * row], row);
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    return image;
}

}  // namespace engine
