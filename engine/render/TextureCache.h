#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/GpuTexture.h"
#include "engine/render/Texture.h"

namespace engine {

// GPU copies of textures, uploaded on first use. An entry does not keep its texture alive: the GPU
// copy lives as long as the picture is held somewhere (a material, a sprite, the asset cache), and
// Purge gives back the copies of the pictures that are gone. A picture at the address of a gone
// one is told apart and uploaded afresh.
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
        std::weak_ptr<const Texture> texture;
        GpuTexture gpu;
    };
    std::unordered_map<const Texture*, Entry> textures_;
    GpuTexture white_;
};

}  // namespace engine
