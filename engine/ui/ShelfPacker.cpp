#include "engine/ui/ShelfPacker.h"

#include <algorithm>

namespace engine::ui {
namespace {

// Shelves are this many rows apart in height, so that texts a few pixels apart share them.
constexpr int kShelfStep = 4;

int RoundUp(int value, int step) {
    return (value + step - 1) / step * step;
}

}  // namespace

ShelfPacker::ShelfPacker(int width, int height) : width_(width), height_(height) {}

bool ShelfPacker::Fits(const Shelf& shelf, int width, int height, bool tight) const {
    if (shelf.height < height) return false;
    // A low box in a tall shelf wastes the rows above it; only when nothing else is left.
    if (tight && shelf.height > RoundUp(height, kShelfStep) + std::max(kShelfStep, height / 4))
        return false;
    return std::any_of(shelf.free.begin(), shelf.free.end(),
                       [width](const Span& s) { return s.width >= width; });
}

std::optional<ShelfPacker::Box> ShelfPacker::TakeFrom(Shelf& shelf, int width, int height) {
    // The narrowest span that takes the box, so that wide spans stay for wide boxes.
    auto best = shelf.free.end();
    for (auto span = shelf.free.begin(); span != shelf.free.end(); ++span)
        if (span->width >= width && (best == shelf.free.end() || span->width < best->width))
            best = span;
    if (best == shelf.free.end()) return std::nullopt;
    const Box box{best->x, shelf.y, width, height};
    best->x += width;
    best->width -= width;
    if (best->width == 0) shelf.free.erase(best);
    ++boxes_;
    return box;
}

bool ShelfPacker::IsEmpty(const Shelf& shelf) const {
    return shelf.free.size() == 1 && shelf.free.front().width == width_;
}

std::optional<ShelfPacker::Box> ShelfPacker::Add(int width, int height) {
    if (width <= 0 || height <= 0 || width > width_ || height > height_) return std::nullopt;
    // The lowest shelf that takes the box without much waste; else an empty shelf cut down to
    // the box's height; else a new shelf on top; else any shelf with room.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_)
        if (Fits(shelf, width, height, true) && (!best || shelf.height < best->height))
            best = &shelf;
    if (best) return TakeFrom(*best, width, height);
    const int rows = RoundUp(height, kShelfStep);
    for (std::size_t i = 0; i < shelves_.size(); ++i) {
        if (!IsEmpty(shelves_[i]) || shelves_[i].height < height) continue;
        const int rest = shelves_[i].height - std::min(rows, shelves_[i].height);
        shelves_[i].height -= rest;
        if (rest > 0)
            shelves_.insert(shelves_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                            Shelf{shelves_[i].y + shelves_[i].height, rest, {Span{0, width_}}});
        return TakeFrom(shelves_[i], width, height);
    }
    const int shelfHeight = std::min(rows, height_ - UsedHeight());
    if (shelfHeight >= height) {
        shelves_.push_back(Shelf{UsedHeight(), shelfHeight, {Span{0, width_}}});
        return TakeFrom(shelves_.back(), width, height);
    }
    for (Shelf& shelf : shelves_)
        if (Fits(shelf, width, height, false)) return TakeFrom(shelf, width, height);
    return std::nullopt;
}

void ShelfPacker::Remove(const Box& box) {
    auto shelf = std::find_if(shelves_.begin(), shelves_.end(),
                              [&box](const Shelf& s) { return s.y == box.y; });
    if (shelf == shelves_.end() || box.width <= 0) return;
    std::vector<Span>& free = shelf->free;
    auto next =
        std::find_if(free.begin(), free.end(), [&box](const Span& s) { return s.x > box.x; });
    auto at = free.insert(next, Span{box.x, box.width});
    if (auto after = std::next(at); after != free.end() && at->x + at->width == after->x) {
        at->width += after->width;
        free.erase(after);
    }
    if (at != free.begin()) {
        auto before = std::prev(at);
        if (before->x + before->width == at->x) {
            before->width += at->width;
            free.erase(at);
        }
    }
    --boxes_;
    if (!IsEmpty(*shelf)) return;
    // An empty shelf joins the empty ones next to it, so that their rows can be cut again into
    // shelves of other heights; empty shelves on top go.
    auto index = shelf - shelves_.begin();
    if (index + 1 < static_cast<std::ptrdiff_t>(shelves_.size()) && IsEmpty(shelves_[index + 1])) {
        shelves_[index].height += shelves_[index + 1].height;
        shelves_.erase(shelves_.begin() + index + 1);
    }
    if (index > 0 && IsEmpty(shelves_[index - 1])) {
        shelves_[index - 1].height += shelves_[index].height;
        shelves_.erase(shelves_.begin() + index);
    }
    while (!shelves_.empty() && IsEmpty(shelves_.back()))
        shelves_.pop_back();
}

}  // namespace engine::ui
