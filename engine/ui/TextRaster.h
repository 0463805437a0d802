#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Image.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Font;

// What to draw: the string, its style and the box it sits in, all in raster pixels.
struct TextRequest {
    std::string text;
    TextStyle style;
    int boxWidth = 0;      // 0: no width limit, the text takes its own width
    int boxHeight = 0;     // 0: no height limit (alignment then measures from the top)
    Font* font = nullptr;  // null: Font::Default()

    bool operator==(const TextRequest&) const = default;
};

// A rendered string: white glyphs whose alpha is the ink (straight alpha, RGBA8888, rows from
// the top, tightly packed: ready for glTexImage2D with GL_RGBA / GL_UNSIGNED_BYTE on GL 3.3 and
// GLES 3). The image covers the laid-out lines only; `offset` places its top-left corner relative
// to the box's top-left corner (x right, y down, may be negative when the text overflows).
struct TextImage {
    ::engine::Image image;
    glm::ivec2 offset{0};
    TextLayout layout;
    std::uint64_t id = 0;  // distinct for every render: a widget re-uploads only when it changes

    bool Empty() const { return image.Empty(); }
};

// Preferred size of a string, for native size and layout.
struct TextMetrics {
    int width = 0;   // the widest line
    int height = 0;  // the block of lines
    int lines = 0;
    int fontSize = 0;
};

struct TextRasterStats {
    std::uint64_t renders = 0;   // strings laid out and rasterised
    std::uint64_t hits = 0;      // requests answered from the cache
    std::uint64_t measures = 0;  // strings laid out only to be measured
    std::uint64_t evictions = 0;
    std::size_t entries = 0;
    std::size_t bytes = 0;
};

// Lays out and rasterises strings, keeping the results in a least-recently-used cache bounded
// in bytes and entries, so that a text that does not change costs a look-up and no re-render.
// A widget keeps the image it shows, so the cache only has to hold what comes back (a screen
// shown again, a label switching between a few values); a score counting up never does, and a
// larger budget only fills with its old values over a long run.
// Main thread only; GL-free (usable headless).
class TextRaster {
public:
    explicit TextRaster(std::size_t maxBytes = 4u << 20, std::size_t maxEntries = 1024);
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // The process-wide instance widgets use.
    static TextRaster& Shared();

    // The rendered string; never null. An empty string or a missing font gives an empty image.
    // The answer stays valid after it leaves the cache.
    std::shared_ptr<const TextImage> Render(const TextRequest& request);
    // The size the text takes when laid out as asked (boxWidth 0: on one line per "\n").
    TextMetrics Measure(const TextRequest& request);

    const TextRasterStats& Stats() const { return stats_; }
    void Clear();

private:
    struct KeyHash {
        std::size_t operator()(const TextRequest& r) const;
    };
    using Lru = std::list<std::pair<TextRequest, std::shared_ptr<TextImage>>>;

    void Insert(const TextRequest& key, std::shared_ptr<TextImage> image);
    void Trim();

    std::size_t maxBytes_;
    std::size_t maxEntries_;
    Lru lru_;  // most recent first
    std::unordered_map<TextRequest, Lru::iterator, KeyHash> index_;
    TextRasterStats stats_;
    std::uint64_t nextId_ = 1;
    // Pixel buffers of evicted strings nobody holds any more, reused by the next renders.
    std::vector<std::vector<std::uint8_t>> spare_;
    std::unordered_map<TextRequest, TextMetrics, KeyHash> measured_;
};

// Draws a layout's lines into an image (white, straight alpha), as TextRaster does; `storage`
// lends its memory to the pixels.
TextImage RasteriseText(Font& font, const TextLayout& layout,
                        std::vector<std::uint8_t> storage = {});

}  // namespace engine::ui
