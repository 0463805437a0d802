#include "engine/render/TextureCache.h"

#include "engine/render/TextureUpload.h"

namespace engine {
namespace {

// One picture, not merely one address: the entry's control block is the texture's.
bool SameTexture(const std::weak_ptr<const Texture>& held,
                 const std::shared_ptr<const Texture>& texture) {
    return !held.owner_before(texture) && !texture.owner_before(held);
}

}  // namespace

TextureCache::TextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = UploadRgbaTexture(1, 1, white, false);
}

TextureCache::~TextureCache() = default;

unsigned TextureCache::Get(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return white_.Handle();
    auto it = textures_.find(texture.get());
    if (it != textures_.end()) {
        if (SameTexture(it->second.texture, texture))
            return it->second.gpu.Handle() ? it->second.gpu.Handle() : White();
        textures_.erase(it);  // the address was reused by a new picture
    }
    // The decoded pixels live only for the upload. A picture that does not decode is drawn white,
    // and remembered as such so that its error is logged once.
    const std::shared_ptr<const Image> pixels = texture->Pixels();
    GpuTexture gpu = pixels->Empty() ? GpuTexture() : UploadImageTexture(*pixels, true);
    const unsigned handle = gpu.Handle();
    textures_.emplace(texture.get(), Entry{texture, std::move(gpu)});
    return handle ? handle : White();
}

void TextureCache::Purge() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture.expired()) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
