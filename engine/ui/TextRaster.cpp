#include "engine/ui/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <bit>
#include <functional>

#include "engine/ui/Font.h"

namespace engine::ui {
namespace {

std::size_t Combine(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

std::size_t BytesOf(const TextImage& image) {
    return image.image.rgba.size() + sizeof(TextImage) + image.layout.lines.size() * 64;
}

// Lays one line's coverage into `image` at (x, y); overlapping lines keep the stronger ink.
void BlitCoverage(SDL_Surface* line, Image& image, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        spdlog::error("A line of text cannot be converted to RGBA: {}", SDL_GetError());
        return;
    }
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= image.height) continue;
        const std::uint8_t* src = pixels + static_cast<std::ptrdiff_t>(row) * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= image.width) continue;
            std::uint8_t& alpha =
                image.rgba[(static_cast<std::size_t>(ty) * image.width + tx) * 4 + 3];
            alpha = std::max(alpha, src[col * 4 + 3]);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

TextImage RasteriseText(Font& font, const TextLayout& layout) {
    TextImage out;
    out.layout = layout;
    TTF_Font* face = font.AtSize(layout.fontSize);
    if (!face || layout.Empty()) return out;

    struct Rendered {
        SDL_Surface* surface;
        int x;
        int top;
    };
    std::vector<Rendered> rendered;
    int left = 0, right = 0;
    bool any = false;
    for (const TextLine& line : layout.lines) {
        if (line.text.empty()) continue;
        SDL_Surface* s =
            TTF_RenderUTF8_Blended(face, line.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) {
            spdlog::error("The text '{}' cannot be drawn: {}", line.text, TTF_GetError());
            continue;
        }
        left = any ? std::min(left, line.x) : line.x;
        right = any ? std::max(right, line.x + s->w) : line.x + s->w;
        any = true;
        rendered.push_back({s, line.x, line.top});
    }
    if (any) {
        const int top = layout.lines.front().top;
        out.offset = {left, top};
        out.image.width = right - left;
        out.image.height = layout.height;
        // Transparent white: filtering at the glyphs' edges then blends toward white, not black.
        out.image.rgba.assign(static_cast<std::size_t>(out.image.width) * out.image.height * 4,
                              255);
        for (std::size_t i = 3; i < out.image.rgba.size(); i += 4)
            out.image.rgba[i] = 0;
        for (const Rendered& r : rendered)
            BlitCoverage(r.surface, out.image, r.x - left, r.top - top);
    }
    for (const Rendered& r : rendered)
        SDL_FreeSurface(r.surface);
    return out;
}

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
    if (!key.font) key.font = Font::Default();
    if (auto it = index_.find(key); it != index_.end()) {
        ++stats_.hits;
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->second;
    }
    auto image = std::make_shared<TextImage>();
    if (key.font) {
        *image = RasteriseText(
            *key.font, LayOutText(key.font, key.text, key.style, key.boxWidth, key.boxHeight));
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
    // A string already drawn was laid out already.
    const TextLayout layout = [&] {
        if (auto it = index_.find(key); it != index_.end()) return it->second->second->layout;
        return LayOutText(font, request.text, request.style, request.boxWidth, request.boxHeight);
    }();
    return {layout.width, layout.height, static_cast<int>(layout.lines.size()), layout.fontSize};
}

void TextRaster::Insert(const TextRequest& key, std::shared_ptr<const TextImage> image) {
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
        index_.erase(key);
        lru_.pop_back();
        ++stats_.evictions;
    }
    stats_.entries = lru_.size();
}

void TextRaster::Clear() {
    lru_.clear();
    index_.clear();
    stats_.entries = 0;
    stats_.bytes = 0;
}

}  // namespace engine::ui
