#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/GpuTexture.h"
#include "engine/ui/ShelfPacker.h"

namespace engine {
struct Image;
}

namespace engine::ui {

// Small pictures and texts of the UI packed side by side into shared textures (pages), so that a
// screen of many of them draws with a few texture switches instead of one per picture. Every
// switch starts a new draw state, and a software rasteriser such as Mesa's llvmpipe stores its
// whole sampler state, about 64 KB, for each one in every frame in flight.
// A picture is placed with a one-texel border copied from its edges, so that linear filtering
// within it reads what it would read from a texture of its own clamped at the edges.
class UiAtlas {
public:
    static constexpr int kPageSize = 512;

    struct Place {
        int page = -1;
        ShelfPacker::Box box;  // with the border
    };
    // Where the texture coordinates of a picture (0 to 1 across it) lie in its page:
    // offset + uv * scale.
    struct Mapping {
        unsigned texture = 0;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
    };

    UiAtlas();
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    // Whether a picture of this size is packed; larger ones take a texture of their own.
    static bool Takes(int width, int height);
    // Uploads `image` into a page with room, a new one when none has; none when it is not taken.
    std::optional<Place> Add(const Image& image);
    // Gives the room back; a page left without pictures is deleted.
    void Remove(const Place& place);

    Mapping MappingOf(const Place& place) const;
    // A mapping of every coordinate onto white texels of page `page` (for plain colours); none
    // when there is no such page.
    std::optional<Mapping> WhiteOf(int page) const;

    int Pictures() const { return pictures_; }
    int Pages() const;

private:
    struct Page;
    void Upload(const Page& page, const ShelfPacker::Box& box, const Image& image);
    std::unique_ptr<Page> NewPage();

    std::vector<std::unique_ptr<Page>> pages_;  // null where a page was deleted
    std::vector<std::uint8_t> bordered_;        // scratch for one upload
    int pictures_ = 0;
};

}  // namespace engine::ui
