#include "engine/render/TextureCache.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

namespace engine {
namespace {

unsigned Upload(int width, int height, const std::uint8_t* rowsBottomUp, bool mipmaps) {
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
    return handle;
}

}  // namespace

TextureCache::TextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = Upload(1, 1, white, false);
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : textures_)
        glDeleteTextures(1, &entry.handle);
    glDeleteTextures(1, &white_);
}

unsigned TextureCache::Get(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->Pixels().Empty()) return white_;
    auto it = textures_.find(texture.get());
    if (it != textures_.end()) return it->second.handle;
    // Pictures are stored top row first; GL wants the bottom row first, so that texture
    // coordinate (0, 0) is the picture's bottom-left corner.
    const Image& image = texture->Pixels();
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> flipped(image.rgba.size());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&flipped[y * row], &image.rgba[(image.height - 1 - y) * row], row);
    const unsigned handle = Upload(image.width, image.height, flipped.data(), true);
    textures_.emplace(texture.get(), Entry{texture, handle});
    return handle;
}

void TextureCache::Purge() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture.use_count() == 1) {
            glDeleteTextures(1, &it->second.handle);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
