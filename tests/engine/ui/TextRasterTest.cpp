/*
 * Checks how text turns into a laid-out and cached RGBA picture. A test fills a TextRequest with
 * the fixture's font and gives it to a TextRaster of its own, which either draws it or only
 * measures it; the outcome is judged by the layout's numbers and by counting inked pixels in parts
 * of the image. Since each raster is local to its test, its cache and counters start empty, and
 * the figures expected of Stats() depend on the exact calls made before. A request only points at
 * the font, which therefore has to outlive its use.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/TextRaster.h"

namespace engine::ui {
namespace {

// Counts pixels with alpha above 64, so faint antialiased edges don't pass for ink. The rectangle
// is half-open and clipped to the image, so callers may pass bounds beyond it; one that lies
// wholly outside counts 0.
int InkPixels(const Image& image, int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x)
            if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] > 64) ++ink;
    return ink;
}

// A fatal failure in SetUp makes gtest skip the test body, so the tests can use the font without
// checking it.
class TextRasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Open(DefaultFontPath());
        ASSERT_NE(font, nullptr) << "install fonts-wqy-microhei (scripts/install-deps)";
    }
    // A box size of 0 sets no limit: text without a width breaks only at its own newlines.
    TextRequest Request(std::string text, int size = 40, int boxWidth = 0, int boxHeight = 0) {
        TextRequest r;
        r.text = std::move(text);
        r.style.fontSize = size;
        r.boxWidth = boxWidth;
        r.boxHeight = boxHeight;
        r.font = font.get();
        return r;
    }

    std::unique_ptr<Font> font;
};

TEST_F(TextRasterTest, GlyphsLeaveWhiteInkWithAlpha) {
    TextRaster raster;
    auto text = raster.Render(Request("第12关"));
    const Image& image = text->image;
    ASSERT_FALSE(image.Empty());
    EXPECT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width) * image.height * 4);
    // Ink in each quarter of the string: the first ideograph, the digits, the last ideograph.
    const int quarter = image.width / 4;
    for (int q = 0; q < 4; ++q)
        EXPECT_GT(InkPixels(image, q * quarter, 0, (q + 1) * quarter, image.height), 20) << q;
    // Colour must be white even where alpha is 0; the shape of the glyphs is carried by alpha
    // alone.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        ASSERT_EQ(image.rgba[i], 255);
        ASSERT_EQ(image.rgba[i + 1], 255);
        ASSERT_EQ(image.rgba[i + 2], 255);
    }
    // Text without ink still yields a result that can be dereferenced; only its image is empty.
    EXPECT_TRUE(raster.Render(Request(""))->Empty());
    EXPECT_TRUE(raster.Render(Request("   "))->Empty());
}

TEST_F(TextRasterTest, MeasureMatchesTheRaster) {
    TextRaster raster;
    for (const char* s : {"第12关", "暂无视频广告，请稍后再试", "Level 12"}) {
        const TextMetrics m = raster.Measure(Request(s));
        auto text = raster.Render(Request(s));
        EXPECT_EQ(m.lines, 1) << s;
        // The drawn width may differ from the measured one by up to 2 pixels, but the height must
        // match exactly.
        EXPECT_NEAR(text->image.width, m.width, 2) << s;
        EXPECT_EQ(text->image.height, m.height) << s;
    }
    const TextMetrics one = raster.Measure(Request("第12关"));
    const TextMetrics two = raster.Measure(Request("第12关\n第12关"));
    EXPECT_EQ(two.lines, 2);
    // A block is as wide as its widest line, so repeating the same line adds height and no width.
    EXPECT_EQ(two.width, one.width);
    EXPECT_GT(two.height, one.height * 3 / 2);
}

TEST_F(TextRasterTest, ChineseWrapsInsideTheBox) {
    TextRaster raster;
    const std::string sentence = "暂无视频广告，请稍后再试";
    const int oneLine = raster.Measure(Request(sentence)).width;
    // If each character advances 40 pixels, the line is 480 wide and the box 480 * 2 / 3 + 10 =
    // 330: eight characters take 320 and a ninth doesn't fit. The 10 spare pixels keep rounding
    // from pushing the eighth out.
    const int box = oneLine * 2 / 3 + 10;  // eight of the twelve characters
    auto text = raster.Render(Request(sentence, 40, box));
    ASSERT_EQ(text->layout.lines.size(), 2u);
    for (const TextLine& line : text->layout.lines) {
        EXPECT_LE(line.width, box);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_NE(line.text.rfind("，", 0), 0u) << "a line starts with closing punctuation";
    }
    // Breaking a line must neither drop nor add a character.
    EXPECT_EQ(text->layout.lines[0].text + text->layout.lines[1].text, sentence);
    EXPECT_LE(text->image.width, box);
    EXPECT_GT(
        InkPixels(text->image, 0, text->image.height / 2, text->image.width, text->image.height),
        50);
}

struct AlignmentCase {
    TextAlignment alignment;
    int horizontal;  // 0 left, 1 centre, 2 right
    int vertical;    // 0 upper, 1 middle, 2 lower
};

// Joins the font fixture with the gtest parameter, so each alignment runs as a test of its own
// with a fresh font.
class TextAlignmentTest : public TextRasterTest,
                          public ::testing::WithParamInterface<AlignmentCase> {};

// The block moves vertically as a whole, but each line is aligned by its own width. The two lines
// differ in length, so centring the block instead of the lines would fail here.
TEST_P(TextAlignmentTest, PlacesTheBlockInTheBox) {
    const AlignmentCase& c = GetParam();
    constexpr int kBoxW = 600, kBoxH = 300;
    TextRaster raster;
    TextRequest request = Request("第12关\n暂无视频广告", 40, kBoxW, kBoxH);
    request.style.alignment = c.alignment;
    auto text = raster.Render(request);
    const TextLayout& layout = text->layout;
    ASSERT_EQ(layout.lines.size(), 2u);
    // Integer division matters: an odd remainder is rounded down, and the layout has to round the
    // same way.
    const int expectedTop = c.vertical == 0   ? 0
                            : c.vertical == 1 ? (kBoxH - layout.height) / 2
                                              : kBoxH - layout.height;
    EXPECT_EQ(text->offset.y, expectedTop);
    for (const TextLine& line : layout.lines) {
        const int expectedX = c.horizontal == 0   ? 0
                              : c.horizontal == 1 ? (kBoxW - line.width) / 2
                                                  : kBoxW - line.width;
        EXPECT_EQ(line.x, expectedX) << line.text;
    }
    // The image starts at the leftmost line and the ink stays inside the box.
    EXPECT_GE(text->offset.x, 0);
    // Allows one pixel of overhang on the right; the height has no such slack.
    EXPECT_LE(text->offset.x + text->image.width, kBoxW + 1);
    EXPECT_LE(text->offset.y + text->image.height, kBoxH);
}

INSTANTIATE_TEST_SUITE_P(All, TextAlignmentTest,
                         ::testing::Values(AlignmentCase{TextAlignment::UpperLeft, 0, 0},
                                           AlignmentCase{TextAlignment::UpperCenter, 1, 0},
                                           AlignmentCase{TextAlignment::UpperRight, 2, 0},
                                           AlignmentCase{TextAlignment::MiddleLeft, 0, 1},
                                           AlignmentCase{TextAlignment::MiddleCenter, 1, 1},
                                           AlignmentCase{TextAlignment::MiddleRight, 2, 1},
                                           AlignmentCase{TextAlignment::LowerLeft, 0, 2},
                                           AlignmentCase{TextAlignment::LowerCenter, 1, 2},
                                           AlignmentCase{TextAlignment::LowerRight, 2, 2}));

TEST_F(TextRasterTest, LineSpacingSpreadsLines) {
    TextRaster raster;
    TextRequest tight = Request("一\n二\n三");
    TextRequest loose = tight;
    loose.style.lineSpacing = 2.0f;
    const TextLayout a = raster.Render(tight)->layout;
    const TextLayout b = raster.Render(loose)->layout;
    // The step is a whole number of pixels, so doubling the spacing may be off by one from
    // doubling the rounded step. Between lines the step is then exact, as the next check demands.
    EXPECT_NEAR(b.lineStep, 2 * a.lineStep, 1);
    EXPECT_EQ(b.lines[2].top - b.lines[0].top, 2 * b.lineStep);

    // Lines closer than their height share rows; every line keeps its ink.
    TextRequest packed = tight;
    packed.style.lineSpacing = 0.5f;
    auto text = raster.Render(packed);
    const TextLayout& c = text->layout;
    // Makes sure that the lines really overlap, or the checks below would prove nothing.
    ASSERT_LT(c.lineStep, c.lineHeight);
    EXPECT_EQ(text->image.height, c.height);
    for (const TextLine& line : c.lines) {
        // Line tops count from the box, image rows from the first line, hence the subtraction.
        // Only the middle half of the line's height is searched, which is where these characters
        // have strokes.
        const int y = line.top - c.lines.front().top;
        EXPECT_GT(InkPixels(text->image, 0, y + c.lineHeight / 4, text->image.width,
                            y + c.lineHeight * 3 / 4),
                  20)
            << line.text;
    }
}

// With best fit, fontSize is the upper limit and minSize the lower one, and the largest size that
// fits the box should win.
TEST_F(TextRasterTest, BestFitShrinksToTheBox) {
    TextRaster raster;
    TextRequest request = Request("暂无视频广告，请稍后再试", 80, 300, 100);
    request.style.bestFit = true;
    request.style.minSize = 10;
    auto text = raster.Render(request);
    EXPECT_LT(text->layout.fontSize, 80);
    EXPECT_GE(text->layout.fontSize, 10);
    EXPECT_LE(text->layout.height, 100);
    EXPECT_LE(text->layout.width, 300);
    // One size more would no longer fit.
    TextRequest bigger = request;
    // Best fit has to be off here, or measuring would shrink the text again and it would fit at
    // any starting size.
    bigger.style.bestFit = false;
    bigger.style.fontSize = text->layout.fontSize + 1;
    const TextMetrics m = raster.Measure(bigger);
    EXPECT_TRUE(m.height > 100 || m.width > 300);
}

TEST_F(TextRasterTest, BrokenUtf8DrawsReplacementsWithoutCrashing) {
    TextRaster raster;
    // In turn: bytes that never occur in UTF-8, a three-byte character cut after two, a valid
    // four-byte emoji followed by a stray lead byte, and a single NUL. The literals are split
    // before "cd" because those letters would otherwise be read as part of the hex escape.
    for (const std::string& s : {std::string("ab\xFF\xFE"
                                             "cd"),
                                 std::string("\xE4\xB8"), std::string("\xF0\x9F\x98\x80 第\xC0关"),
                                 std::string(1, '\0')}) {
        auto text = raster.Render(Request(s));
        for (const TextLine& line : text->layout.lines)
            EXPECT_EQ(line.text.find('\xFF'), std::string::npos);
    }
    // One bad byte must not cost the text around it: the valid letters still leave ink.
    EXPECT_FALSE(raster
                     .Render(Request("ab\xFF"
                                     "cd"))
                     ->Empty());
}

TEST_F(TextRasterTest, SameTextIsNotRenderedAgain) {
    TextRaster raster;
    auto first = raster.Render(Request("第12关"));
    auto second = raster.Render(Request("第12关"));
    // Compares the returned pointers, so a hit must hand back the same object and not an equal
    // copy.
    EXPECT_EQ(first, second);
    EXPECT_EQ(raster.Stats().renders, 1u);
    EXPECT_EQ(raster.Stats().hits, 1u);
    // Any part of the key that changes the picture is a new render.
    TextRequest wider = Request("第12关", 40, 500);
    TextRequest centred = wider;
    centred.style.alignment = TextAlignment::MiddleCenter;
    EXPECT_NE(raster.Render(wider)->id, first->id);
    EXPECT_NE(raster.Render(centred)->id, raster.Render(wider)->id);
    EXPECT_NE(raster.Render(Request("第12关", 41))->id, first->id);
    // Four pictures were drawn: the first text, the wider box, the centred one and size 41. The
    // second request for the wider box was a hit.
    EXPECT_EQ(raster.Stats().renders, 4u);
}

TEST_F(TextRasterTest, MeasuringTheSameTextAgainLaysNothingOut) {
    TextRaster raster;
    const TextMetrics first = raster.Measure(Request("请输入名字"));
    const TextMetrics again = raster.Measure(Request("请输入名字"));
    EXPECT_EQ(again.width, first.width);
    // The counter grows only when a text is laid out, so the repeated call leaves it at 1.
    EXPECT_EQ(raster.Stats().measures, 1u);
    raster.Render(Request("第12关"));
    raster.Measure(Request("第12关"));  // drawn already: its layout is known
    EXPECT_EQ(raster.Stats().measures, 1u);
    raster.Measure(Request("请输入"));
    EXPECT_EQ(raster.Stats().measures, 2u);
}

TEST_F(TextRasterTest, LeastRecentlyUsedIsEvictedFirst) {
    // The first argument limits the bytes, here 64 MiB, and the second the number of entries.
    // Three tiny images stay far below the former, so only the limit of 2 can evict.
    TextRaster raster(64u << 20, 2);
    auto a = raster.Render(Request("一"));
    raster.Render(Request("二"));
    raster.Render(Request("一"));  // "一" is now the most recent
    raster.Render(Request("三"));  // so "二" goes
    EXPECT_EQ(raster.Stats().entries, 2u);
    EXPECT_EQ(raster.Stats().evictions, 1u);
    EXPECT_EQ(raster.Render(Request("一")), a);
    const auto renders = raster.Stats().renders;
    raster.Render(Request("二"));
    // One more render proves that this text was the one dropped; a hit would have left the counter
    // alone.
    EXPECT_EQ(raster.Stats().renders, renders + 1);
    // An evicted image its holder still draws stays intact.
    EXPECT_FALSE(a->Empty());
}

TEST_F(TextRasterTest, MemoryStaysWithinTheBudget) {
    constexpr std::size_t kBudget = 256u << 10;
    // The entry limit is far above the 200 different texts drawn, so only the 256 KiB budget can
    // cause evictions.
    TextRaster raster(kBudget, 100000);
    for (int i = 0; i < 200; ++i)
        raster.Render(Request("第" + std::to_string(i) + "关", 48));
    EXPECT_LE(raster.Stats().bytes, kBudget);
    EXPECT_GT(raster.Stats().evictions, 0u);
    // Rules out a cache that keeps within its budget by dropping everything but the newest image.
    EXPECT_GT(raster.Stats().entries, 1u);
}

}  // namespace
}  // namespace engine::ui
