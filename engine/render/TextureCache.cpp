#include "engine/render/TextureCache.h"

#include <epoxy/gl.h>

#include "engine/render/TextureUpload.h"

namespace engine {

TextureCache::TextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = UploadRgbaTexture(1, 1, white, false);
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : textures_)
        glDeleteTextures(1, &entry.handle);
    glDeleteTextures(1, &white_);
}

unsigned TextureCache::Get(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return white_;
    auto it = textures_.find(texture.get());
    if (it != textures_.end()) return it->second.handle ? it->second.handle : white_;
    // The decoded pixels live only for the upload. A picture that does not decode is drawn white,
    // and remembered as such so that its error is logged once.
    const std::shared_ptr<const Image> pixels = texture->Pixels();
    const unsigned handle = pixels->Empty() ? 0 : UploadImageTexture(*pixels, true);
    textures_.emplace(texture.get(), Entry{texture, handle});
    return handle ? handle : white_;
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
