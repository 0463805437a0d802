#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/GpuTexture.h"
#include "engine/render/Texture.h"

namespace engine {

// GPU copies of textures, uploaded on first use. An entry keeps its texture alive, so an address
// is never reused for another picture while it is cached; Purge lets go of the textures nobody
// else holds any more.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    unsigned Get(const std::shared_ptr<const Texture>& texture);
    // A 1x1 white texture, bound where a shader samples but nothing was given.
    unsigned White() const { return white_.Handle(); }
    void Purge();
    std::size_t Size() const { return textures_.size(); }

private:
    struct Entry {
        std::shared_ptr<const Texture> texture;
        GpuTexture gpu;
    };
    std::unordered_map<const Texture*, Entry> textures_;
    GpuTexture white_;
};

}  // namespace engine
