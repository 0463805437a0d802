#include "engine/render/TextureUpload.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

GpuTexture UploadRgbaTexture(int width, int height, const std::uint8_t* rowsBottomUp,
                             bool mipmaps) {
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rowsBottomUp);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    const std::int64_t levelBytes = std::int64_t{width} * height * 4;
    // The mipmaps below level 0 add a third.
    return GpuTexture(handle, mipmaps ? levelBytes + levelBytes / 3 : levelBytes);
}

GpuTexture UploadImageTexture(const Image& image, bool mipmaps) {
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> flipped(image.rgba.size());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&flipped[y * row], &image.rgba[(image.height - 1 - y) * row], row);
    return UploadRgbaTexture(image.width, image.height, flipped.data(), mipmaps);
}

}  // namespace engine
