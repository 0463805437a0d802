/*
 * Turns RGBA pixels in memory into GL textures and counts the bytes they take. UploadImageTexture
 * flips the rows and passes them to UploadRgbaTexture, which creates the texture, uploads level 0
 * and, if asked, has UploadMipChain add the smaller levels. These calls act on the texture bound
 * to GL_TEXTURE_2D, so it must stay bound throughout.
 */
#include "engine/render/TextureUpload.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/MipLevel.h"

namespace engine {

namespace {

std::int64_t LevelBytes(MipSize size) {
    // Widening the first factor makes the whole product 64-bit, so a large level does not overflow
    // int.
    return std::int64_t{size.width} * size.height * 4;
}

void UploadLevel(int level, MipSize size, const std::uint8_t* pixels) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size.width, size.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels);
}

// Makes every level below the one uploaded, down to 1x1, on the CPU: the driver's own mipmap
// generation builds a pipeline of its own the first time, late in a run and for good.
// Returns the bytes of the levels below level 0.
std::int64_t UploadMipChain(MipSize size, const std::uint8_t* pixels) {
    std::vector<std::uint8_t> above, below;
    std::int64_t bytes = 0;
    int level = 0;
    while (size.width > 1 || size.height > 1) {
        const MipSize next = NextMipSize(size);
        below.resize(static_cast<std::size_t>(LevelBytes(next)));
        BoxFilterMipLevel(pixels, size, below.data());
        UploadLevel(++level, next, below.data());
        bytes += LevelBytes(next);
        // The level just made becomes the source of the next one. Swapping keeps it in above while
        // below is overwritten, and pixels must then be pointed at it again.
        above.swap(below);
        pixels = above.data();
        size = next;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // Sampling stops at the last level uploaded: 2 for a 4x4 picture, 0 for a 1x1 one, which skips
    // the loop.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    return bytes;
}

}  // namespace

GpuTexture UploadRgbaTexture(int width, int height, const std::uint8_t* rowsBottomUp,
                             bool mipmaps) {
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const MipSize size{width, height};
    UploadLevel(0, size, rowsBottomUp);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    std::int64_t bytes = LevelBytes(size);
    if (mipmaps) {
        bytes += UploadMipChain(size, rowsBottomUp);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default minifying filter expects mipmaps, so a texture with only level 0 would be
        // incomplete without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return GpuTexture(handle, bytes);
}

GpuTexture UploadImageTexture(const Image& image, bool mipmaps) {
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> flipped(image.rgba.size());
    // With a height of 3, output row 0 takes picture row 2.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&flipped[y * row], &image.rgba[(image.height - 1 - y) * row], row);
    return UploadRgbaTexture(image.width, image.height, flipped.data(), mipmaps);
}

}  // namespace engine
