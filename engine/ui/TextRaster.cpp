/*
 * Turns text requests into white images whose alpha is the ink, and keeps them for reuse. A render
 * looks its key up first; on a miss the string is laid out, SDL_ttf draws each line that has text,
 * and the lines are composed into one pixel buffer. The cache is a list in order of use plus a
 * hash index of iterators into it, so the two must change together. Buffers of evicted images feed
 * later renders, while sizes from Measure go to a separate table.
 */
#include "engine/ui/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

#include "engine/ui/Font.h"

namespace engine::ui {
namespace {

std::size_t Combine(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// An estimate: the pixels plus a flat 64 bytes per line, so a 100 × 20 image with one line counts
// 8064 bytes and the struct. Insert adds this and Trim subtracts it, so a cached image must not
// change size in between.
std::size_t BytesOf(const TextImage& image) {
    return image.image.rgba.size() + sizeof(TextImage) + image.layout.lines.size() * 64;
}

// R, G, B, A bytes in memory, read as one whole number.
constexpr bool kLittle = std::endian::native == std::endian::little;
constexpr std::uint32_t kWhite = kLittle ? 0x00FFFFFFu : 0xFFFFFF00u;
constexpr int kAlphaShift = kLittle ? 24 : 0;
constexpr std::size_t kSpareBuffers = 16;
constexpr std::size_t kMaxMeasured = 4096;

// One rendered line: 32-bit pixels with alpha, placed at (x, y) in the image.
struct LineInk {
    SDL_Surface* surface;
    int x;
    int y;
};

const std::uint32_t* SourceRow(const LineInk& line, int row) {
    return reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(line.surface->pixels) +
        static_cast<std::ptrdiff_t>(row) * line.surface->pitch);
}

std::uint32_t Ink(std::uint32_t source, int alphaShift) {
    return kWhite | (((source >> alphaShift) & 0xFFu) << kAlphaShift);
}

void FillWhite(std::uint8_t* at, int pixels) {
    for (int i = 0; i < pixels; ++i)
        std::memcpy(at + static_cast<std::ptrdiff_t>(i) * 4, &kWhite, 4);
}

// Writes every pixel once: rows of a line take its ink and white beside it, other rows white.
// Lines must not overlap.
void ComposeSeparateLines(const std::vector<LineInk>& lines, ::engine::Image& image) {
    // Only moves forward, so the lines must come ordered from top to bottom.
    std::size_t next = 0;
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4;
        while (next < lines.size() && lines[next].y + lines[next].surface->h <= y)
            ++next;
        const LineInk* line = next < lines.size() && lines[next].y <= y ? &lines[next] : nullptr;
        if (!line) {
            FillWhite(row, image.width);
            continue;
        }
        const int from = std::clamp(line->x, 0, image.width);
        const int to = std::clamp(line->x + line->surface->w, from, image.width);
        FillWhite(row, from);
        // Shifted back by the line's x so that image columns index the source: with x = 12, column
        // 12 reads source pixel 0.
        const std::uint32_t* src = SourceRow(*line, y - line->y) - line->x;
        const int shift = line->surface->format->Ashift;
        for (int x = from; x < to; ++x) {
            const std::uint32_t ink = Ink(src[x], shift);
            std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, &ink, 4);
        }
        FillWhite(row + static_cast<std::ptrdiff_t>(to) * 4, image.width - to);
    }
}

// Lines closer than their height share rows: white everywhere, then the stronger ink wins.
void ComposeOverlappingLines(const std::vector<LineInk>& lines, ::engine::Image& image) {
    FillWhite(image.rgba.data(), image.width * image.height);
    for (const LineInk& line : lines) {
        // Clips the line to the image: in an image 50 high, a surface 34 high at y 20 gives rows 0
        // to 29 and loses its last 4.
        const int row0 = std::max(0, -line.y),
                  row1 = std::min(line.surface->h, image.height - line.y);
        const int col0 = std::max(0, -line.x),
                  col1 = std::min(line.surface->w, image.width - line.x);
        const int shift = line.surface->format->Ashift;
        for (int row = row0; row < row1; ++row) {
            const std::uint32_t* src = SourceRow(line, row);
            std::uint8_t* dst = image.rgba.data() +
                                (static_cast<std::size_t>(line.y + row) * image.width + line.x) * 4;
            for (int col = col0; col < col1; ++col) {
                // Every pixel is white, so comparing whole pixels compares their alpha.
                std::uint8_t* at = dst + static_cast<std::ptrdiff_t>(col) * 4;
                std::uint32_t pixel;
                std::memcpy(&pixel, at, 4);
                pixel = std::max(pixel, Ink(src[col], shift));
                std::memcpy(at, &pixel, 4);
            }
        }
    }
}

// SDL2_ttf draws 32-bit pixels with alpha; anything else is converted first.
SDL_Surface* WithAlpha(SDL_Surface* surface) {
    // Takes over the surface: the caller gets it back as it was, or a converted copy with the
    // original freed, or null when the conversion fails. After a conversion the old pointer is
    // dead.
    if (surface->format->BytesPerPixel == 4 && surface->format->Amask != 0) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) spdlog::error("A line of text cannot be converted to RGBA: {}", SDL_GetError());
    return converted;
}

}  // namespace

TextImage RasteriseText(Font& font, const TextLayout& layout, std::vector<std::uint8_t> storage) {
    TextImage out;
    out.layout = layout;
    TTF_Font* face = font.AtSize(layout.fontSize);
    if (!face || layout.Empty()) return out;

    std::vector<LineInk> lines;
    int left = 0, right = 0;
    for (const TextLine& line : layout.lines) {
        if (line.text.empty()) continue;
        SDL_Surface* s =
            TTF_RenderUTF8_Blended(face, line.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) {
            spdlog::error("The text '{}' cannot be drawn: {}", line.text, TTF_GetError());
            continue;
        }
        if (!(s = WithAlpha(s))) continue;
        // The first drawn line seeds the bounds. The surface's own width counts here, not the
        // layout's: x 10 with 80 pixels and x 20 with 60 give left 10, right 90 and an image 80
        // wide.
        left = lines.empty() ? line.x : std::min(left, line.x);
        right = lines.empty() ? line.x + s->w : std::max(right, line.x + s->w);
        lines.push_back({s, line.x, line.top});
    }
    if (!lines.empty()) {
        // Taken from the first layout line even when that line is blank and was skipped, because
        // layout.height counts from there.
        const int top = layout.lines.front().top;
        out.offset = {left, top};
        out.image.width = right - left;
        out.image.height = layout.height;
        out.image.rgba = std::move(storage);
        // Resizing leaves old pixels of a reused buffer in place, so both composers have to write
        // the whole image.
        out.image.rgba.resize(static_cast<std::size_t>(out.image.width) * out.image.height * 4);
        for (LineInk& line : lines) {
            line.x -= left;
            line.y -= top;
            SDL_LockSurface(line.surface);
        }
        // With a line height of 30, a step of 36 keeps the lines apart, while a step of 24 makes
        // neighbours share 6 rows.
        if (layout.lineStep >= layout.lineHeight)
            ComposeSeparateLines(lines, out.image);
        else
            ComposeOverlappingLines(lines, out.image);
    }
    for (const LineInk& line : lines) {
        SDL_UnlockSurface(line.surface);
        SDL_FreeSurface(line.surface);
    }
    return out;
}

// Mixes the same fields that equality compares. A field added to the request or style enters the
// defaulted comparison by itself, but must be added here to help spread the keys.
std::size_t TextRaster::KeyHash::operator()(const TextRequest& r) const {
    std::size_t h = std::hash<std::string>{}(r.text);
    h = Combine(h, std::hash<const void*>{}(r.font));
    h = Combine(h, static_cast<std::size_t>(r.style.fontSize));
    h = Combine(h, static_cast<std::size_t>(r.style.alignment));
    h = Combine(h, std::bit_cast<std::uint32_t>(r.style.lineSpacing));
    h = Combine(h, (r.style.wrap ? 1u : 0u) | (r.style.bestFit ? 2u : 0u));
    h = Combine(h, static_cast<std::size_t>(r.style.minSize));
    h = Combine(h, static_cast<std::size_t>(r.boxWidth));
    h = Combine(h, static_cast<std::size_t>(r.boxHeight));
    return h;
}

TextRaster::TextRaster(std::size_t maxBytes, std::size_t maxEntries)
    : maxBytes_(maxBytes), maxEntries_(std::max<std::size_t>(1, maxEntries)) {}

TextRaster::~TextRaster() = default;

TextRaster& TextRaster::Shared() {
    static TextRaster shared;
    return shared;
}

std::shared_ptr<const TextImage> TextRaster::Render(const TextRequest& request) {
    TextRequest key = request;
    // Resolved before the look-up, so a null font and the default font named outright share one
    // entry.
    if (!key.font) key.font = Font::Default();
    if (auto it = index_.find(key); it != index_.end()) {
        ++stats_.hits;
        // Splicing moves the node without invalidating its iterator, so index_ needs no update.
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->second;
    }
    auto image = std::make_shared<TextImage>();
    if (key.font) {
        std::vector<std::uint8_t> storage;
        if (!spare_.empty()) {
            storage = std::move(spare_.back());
            spare_.pop_back();
        }
        *image = RasteriseText(
            *key.font, LayOutText(key.font, key.text, key.style, key.boxWidth, key.boxHeight),
            std::move(storage));
    }
    image->id = nextId_++;
    ++stats_.renders;
    Insert(key, image);
    return image;
}

TextMetrics TextRaster::Measure(const TextRequest& request) {
    Font* font = request.font ? request.font : Font::Default();
    if (!font) return {};
    TextRequest key = request;
    key.font = font;
    if (auto it = measured_.find(key); it != measured_.end()) return it->second;
    // A string already drawn was laid out already.
    const TextLayout layout = [&] {
        // Reading through index_ directly leaves the order of use and the hit count alone.
        if (auto it = index_.find(key); it != index_.end()) return it->second->second->layout;
        ++stats_.measures;
        return LayOutText(font, request.text, request.style, request.boxWidth, request.boxHeight);
    }();
    const TextMetrics metrics{layout.width, layout.height, static_cast<int>(layout.lines.size()),
                              layout.fontSize};
    // Sizes are small; the whole table goes when it is full rather than keeping an order.
    if (measured_.size() >= kMaxMeasured) measured_.clear();
    measured_.emplace(std::move(key), metrics);
    return metrics;
}

// Expects a key not yet in index_, as after a miss in Render: with two nodes for one key, evicting
// the older would erase the index entry of the newer.
void TextRaster::Insert(const TextRequest& key, std::shared_ptr<TextImage> image) {
    stats_.bytes += BytesOf(*image);
    lru_.emplace_front(key, std::move(image));
    index_[key] = lru_.begin();
    stats_.entries = lru_.size();
    Trim();
}

void TextRaster::Trim() {
    // The newest entry stays even when it alone is over the budget: its caller is drawing it.
    while (lru_.size() > 1 && (stats_.bytes > maxBytes_ || lru_.size() > maxEntries_)) {
        auto& [key, image] = lru_.back();
        stats_.bytes -= BytesOf(*image);
        // Only the cache holds this image, so its pixels may be taken; a widget still showing it
        // would lose them. The bytes are subtracted beforehand because the move empties the
        // vector.
        if (image.use_count() == 1 && spare_.size() < kSpareBuffers)
            spare_.push_back(std::move(image->image.rgba));
        // The key lives in the list node, so the index entry has to go before the node does.
        index_.erase(key);
        lru_.pop_back();
        ++stats_.evictions;
    }
    stats_.entries = lru_.size();
}

// Images held by callers survive. nextId_ runs on, so later renders do not repeat an earlier id,
// and the counts of renders, hits, measures and evictions are kept.
void TextRaster::Clear() {
    lru_.clear();
    measured_.clear();
    spare_.clear();
    index_.clear();
    stats_.entries = 0;
    stats_.bytes = 0;
}

}  // namespace engine::ui
