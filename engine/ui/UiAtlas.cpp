/*
 * Packs small pictures into shared 512 x 512 textures. Add looks for room on the existing pages,
 * makes a page when there is none, and has Upload copy the picture there with its border. The
 * Place it returns is what MappingOf turns into texture coordinates and what Remove takes to free
 * the room. Each page also keeps a patch of white texels, onto which WhiteOf maps plain colours.
 * Add creates and fills GL textures, so it needs a current GL context.
 */
#include "engine/ui/UiAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/render/Image.h"

namespace engine::ui {
namespace {

// Texels of border on each side, so a box is 2 larger than its picture in both directions.
constexpr int kBorder = 1;
// Texts and small icons, the most of what a screen draws; taller pictures keep a texture of their
// own, as a page full of them would hold more memory than the switches it saves.
constexpr int kMaxBoxHeight = 64;
constexpr std::int64_t kPageBytes = std::int64_t{UiAtlas::kPageSize} * UiAtlas::kPageSize * 4;

GpuTexture NewPageTexture() {
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, UiAtlas::kPageSize, UiAtlas::kPageSize, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    return GpuTexture(handle, kPageBytes);
}

}  // namespace

// The white patch is not counted in `pictures`, so it does not keep a page alive.
struct UiAtlas::Page {
    GpuTexture texture;
    ShelfPacker packer{kPageSize, kPageSize};
    ShelfPacker::Box white;  // 3 x 3 white texels
    int pictures = 0;
};

UiAtlas::UiAtlas() = default;
// Defined here because destroying pages_ needs the complete Page, which the header only declares.
UiAtlas::~UiAtlas() = default;

// The limits include the border: a picture may be at most 510 wide and 62 high.
bool UiAtlas::Takes(int width, int height) {
    return width > 0 && height > 0 && width + 2 * kBorder <= kPageSize &&
           height + 2 * kBorder <= kMaxBoxHeight;
}

int UiAtlas::Pages() const {
    return static_cast<int>(std::count_if(pages_.begin(), pages_.end(),
                                          [](const auto& page) { return page != nullptr; }));
}

std::unique_ptr<UiAtlas::Page> UiAtlas::NewPage() {
    auto page = std::make_unique<Page>();
    page->texture = NewPageTexture();
    page->white = *page->packer.Add(1 + 2 * kBorder, 1 + 2 * kBorder);
    const Image white{1, 1, {255, 255, 255, 255}};
    Upload(*page, page->white, white);
    return page;
}

std::optional<UiAtlas::Place> UiAtlas::Add(const Image& image) {
    if (!Takes(image.width, image.height) ||
        image.rgba.size() < std::size_t(image.width) * image.height * 4)
        return std::nullopt;
    const int width = image.width + 2 * kBorder;
    const int height = image.height + 2 * kBorder;
    int index = 0;
    std::optional<ShelfPacker::Box> box;
    for (; index < static_cast<int>(pages_.size()); ++index)
        if (pages_[index] && (box = pages_[index]->packer.Add(width, height))) break;
    if (!box) {
        // A deleted page's slot is filled again before the vector grows. Slots never move, as the
        // Places handed out refer to pages by index.
        auto free = std::find(pages_.begin(), pages_.end(), nullptr);
        // Taken before push_back, which may invalidate the iterator.
        index = static_cast<int>(free - pages_.begin());
        if (free == pages_.end()) pages_.push_back(nullptr);
        pages_[index] = NewPage();
        box = pages_[index]->packer.Add(width, height);
        if (!box) return std::nullopt;
    }
    Page& page = *pages_[index];
    Upload(page, *box, image);
    ++page.pictures;
    ++pictures_;
    return Place{index, *box};
}

void UiAtlas::Remove(const Place& place) {
    if (place.page < 0 || place.page >= static_cast<int>(pages_.size()) || !pages_[place.page])
        return;
    Page& page = *pages_[place.page];
    page.packer.Remove(place.box);
    --page.pictures;
    --pictures_;
    // Only the slot is emptied, not erased, so the indices of later pages stay valid.
    if (page.pictures == 0) pages_[place.page].reset();
}

// `place` must come from Add and not have been removed, as nothing is checked here. The border is
// left out: a box at x 0 with width 12 gives offset 1/512 and scale 10/512.
UiAtlas::Mapping UiAtlas::MappingOf(const Place& place) const {
    const Page& page = *pages_[place.page];
    const float size = static_cast<float>(kPageSize);
    const ShelfPacker::Box& b = place.box;
    return Mapping{page.texture.Handle(), glm::vec2(b.x + kBorder, b.y + kBorder) / size,
                   glm::vec2(b.width - 2 * kBorder, b.height - 2 * kBorder) / size};
}

std::optional<UiAtlas::Mapping> UiAtlas::WhiteOf(int page) const {
    if (page < 0 || page >= static_cast<int>(pages_.size()) || !pages_[page]) return std::nullopt;
    const Page& p = *pages_[page];
    // The middle of the 3 x 3 patch. With a scale of 0 every coordinate lands there, where linear
    // filtering reads only white.
    const glm::vec2 centre = glm::vec2(p.white.x + 1.5f, p.white.y + 1.5f) / float(kPageSize);
    return Mapping{p.texture.Handle(), centre, glm::vec2(0.0f)};
}

void UiAtlas::Upload(const Page& page, const ShelfPacker::Box& box, const Image& image) {
    // Rows go bottom up in GL; the border repeats the picture's edge rows and columns.
    const auto width = static_cast<std::size_t>(box.width);
    bordered_.resize(width * box.height * 4);
    for (int row = 0; row < box.height; ++row) {
        // For a picture 10 high the box has 12 rows: rows 0 and 1 both take source row 9, the
        // bottom one, and rows 10 and 11 both take row 0.
        const int fromTop =
            std::clamp(box.height - 2 * kBorder - 1 - (row - kBorder), 0, image.height - 1);
        const std::uint8_t* source = &image.rgba[std::size_t(fromTop) * image.width * 4];
        std::uint8_t* target = &bordered_[row * width * 4];
        std::memcpy(target + kBorder * 4, source, std::size_t(image.width) * 4);
        for (int b = 0; b < kBorder; ++b) {
            std::memcpy(target + b * 4, source, 4);
            std::memcpy(target + (width - 1 - b) * 4, source + (image.width - 1) * 4, 4);
        }
    }
    glBindTexture(GL_TEXTURE_2D, page.texture.Handle());
    // The rows in bordered_ have no padding; an alignment of 8 left by other code would misread
    // boxes of odd width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, box.x, box.y, box.width, box.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, bordered_.data());
}

}  // namespace engine::ui
