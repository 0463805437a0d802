// Packing the UI's small pictures into atlas pages.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/ui/ShelfPacker.h"
#include "engine/ui/UiAtlas.h"

namespace engine::ui {
namespace {

using Box = ShelfPacker::Box;

bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(ShelfPackerTest, BoxesFitThePageOrAreRefused) {
    struct Case {
        int width, height;
        bool fits;
    } cases[] = {{64, 64, true}, {64, 1, true},  {64, 0, false},
                 {0, 8, false},  {65, 8, false}, {8, 65, false}};
    for (const Case& c : cases) {
        ShelfPacker packer(64, 64);
        const std::optional<Box> box = packer.Add(c.width, c.height);
        EXPECT_EQ(box.has_value(), c.fits) << c.width << "x" << c.height;
        if (box) EXPECT_EQ(*box, (Box{0, 0, c.width, c.height}));
    }
}

// Boxes of a few heights come and go at random: no two boxes held at once ever overlap, all stay
// within the page (a full page answers none), and all the room comes back in the end.
TEST(ShelfPackerTest, BoxesThatComeAndGoNeverOverlap) {
    constexpr int kSize = 256;
    ShelfPacker packer(kSize, kSize);
    std::mt19937 random(7);
    std::vector<Box> held;
    int added = 0;
    for (int step = 0; step < 4000; ++step) {
        if (held.size() > 30 || (!held.empty() && random() % 2)) {
            const std::size_t gone = random() % held.size();
            packer.Remove(held[gone]);
            held.erase(held.begin() + static_cast<std::ptrdiff_t>(gone));
            continue;
        }
        const std::optional<Box> box = packer.Add(10 + static_cast<int>(random() % 90),
                                                  20 + static_cast<int>(random() % 4) * 6);
        if (!box) continue;
        EXPECT_TRUE(box->x >= 0 && box->y >= 0 && box->x + box->width <= kSize &&
                    box->y + box->height <= kSize);
        for (const Box& other : held)
            ASSERT_FALSE(Overlap(*box, other)) << "step " << step;
        held.push_back(*box);
        ++added;
    }
    EXPECT_EQ(packer.Boxes(), static_cast<int>(held.size()));
    EXPECT_GT(added, 1000);
    for (const Box& box : held)
        packer.Remove(box);
    EXPECT_EQ(packer.Boxes(), 0);
    EXPECT_EQ(packer.UsedHeight(), 0) << "empty shelves on top are given back";
}

// What a run does to the page: a score whose width changes with its digits is drawn anew again
// and again beside labels that stay; the page never fills up.
TEST(ShelfPackerTest, AChangingScoreBesideLabelsNeverFillsThePage) {
    ShelfPacker packer(UiAtlas::kPageSize, UiAtlas::kPageSize);
    std::vector<Box> labels;
    for (int i = 0; i < 20; ++i)
        labels.push_back(*packer.Add(60 + 7 * i, 26 + i % 3 * 8));
    std::optional<Box> score = packer.Add(20, 50);
    std::optional<Box> flyer;
    for (int points = 1; points < 200000; points += 37) {
        const int width = 20 * static_cast<int>(std::to_string(points).size());
        const std::optional<Box> next = packer.Add(width, 50);
        ASSERT_TRUE(next) << points;
        packer.Remove(*score);
        score = next;
        // A "+N" that flies off, gone by the next score.
        if (flyer) packer.Remove(*flyer);
        flyer = packer.Add(30 + points % 3 * 12, 34);
        ASSERT_TRUE(flyer) << points;
    }
    EXPECT_EQ(packer.Boxes(), 22);
}

// A full page takes a box again where one was removed, and rows given back by an emptied top
// shelf take boxes of another height.
TEST(ShelfPackerTest, RemovedRoomIsTakenAgain) {
    ShelfPacker packer(100, 56);
    std::vector<Box> row;
    for (int i = 0; i < 4; ++i)
        row.push_back(packer.Add(25, 28).value());
    const Box top = packer.Add(100, 28).value();
    EXPECT_FALSE(packer.Add(10, 10)) << "the page is full";
    packer.Remove(row[1]);
    EXPECT_EQ(packer.Add(25, 28), row[1]);
    packer.Remove(top);
    EXPECT_EQ(packer.UsedHeight(), 28);
    EXPECT_EQ(packer.Add(50, 12), (Box{0, 28, 50, 12}));
    // An emptied shelf below others is cut again to the height of the next box.
    for (const Box& box : row)
        packer.Remove(box);
    EXPECT_EQ(packer.Add(40, 20), (Box{0, 0, 40, 20}));
    EXPECT_EQ(packer.Add(40, 8), (Box{0, 20, 40, 8})) << "the rest of the cut shelf";
}

}  // namespace
}  // namespace engine::ui
