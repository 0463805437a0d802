#pragma once

#include <optional>
#include <vector>

namespace engine::ui {

// Rectangles packed into one page in rows ("shelves") of about the same height, bottom up. The
// room of a removed rectangle is taken again by a later one of about its height, and shelves
// left empty at the top are given back, so a page that sees texts come and go does not fill up.
class ShelfPacker {
public:
    struct Box {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Box&) const = default;
    };

    ShelfPacker(int width, int height);

    // Room for a `width` x `height` rectangle; none when the page has none left.
    std::optional<Box> Add(int width, int height);
    // Gives back the room of a box that Add answered.
    void Remove(const Box& box);

    int Boxes() const { return boxes_; }
    // Rows from the bottom that shelves take.
    int UsedHeight() const {
        return shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    }

private:
    struct Span {
        int x;
        int width;
    };
    struct Shelf {
        int y;
        int height;
        std::vector<Span> free;  // by x, none touching another
    };

    std::optional<Box> TakeFrom(Shelf& shelf, int width, int height);
    bool Fits(const Shelf& shelf, int width, int height, bool tight) const;
    bool IsEmpty(const Shelf& shelf) const;

    int width_;
    int height_;
    int boxes_ = 0;
    std::vector<Shelf> shelves_;  // bottom to top
};

}  // namespace engine::ui
