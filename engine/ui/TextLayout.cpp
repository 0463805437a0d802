/*
 * Breaks UTF-8 text into lines and places them in a pixel box for a given font and style.
 * LayOutText decodes the text and passes it to LayOutAtSize, which has LineBreaker split it by
 * widths measured with SDL2_ttf and then positions each line by the alignment. With bestFit, that
 * whole pass is repeated at smaller sizes when the wanted one overflows. BreakLines runs the same
 * breaking with the caller's own measure, so it needs no font. A width or height of 0 or less
 * means no limit.
 */
#include "engine/ui/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayoutBreaks.h"

namespace engine::ui {
namespace {

// A run that stays on one line: a word or a single ideograph with the punctuation that clings to
// it, and the spaces after it. [begin, end) index code points.
struct Unit {
    std::size_t begin;
    std::size_t end;
};

struct MeasuredLine {
    std::string text;
    int width = 0;
};

// Greedy breaker for one text: each line takes as many units as fit. It keeps references to the
// decoded text and the measure, so both must outlive it, and Run moves the lines out, so an
// instance serves for one run.
class LineBreaker {
public:
    LineBreaker(const DecodedText& text, int maxWidth,
                const std::function<int(std::string_view)>& measure)
        : text_(text), maxWidth_(maxWidth), measure_(measure) {}

    std::vector<MeasuredLine> Run() {
        std::size_t start = 0;
        const auto& points = text_.points;
        // The loop goes one past the last point so that the final paragraph is closed without a
        // newline. A trailing newline therefore adds an empty line: "a\n" gives "a" and "".
        for (std::size_t i = 0; i <= points.size(); ++i) {
            if (i == points.size() || points[i].value == U'\n') {
                BreakParagraph(start, i);
                start = i + 1;
            }
        }
        return std::move(lines_);
    }

private:
    // Turns code point indices into a byte range of text_.utf8. The view points into that string,
    // which is why Emit copies it.
    std::string_view Slice(std::size_t begin, std::size_t end) const {
        if (begin >= end) return {};
        const std::size_t from = text_.points[begin].offset;
        const std::size_t to = text_.points[end - 1].offset + text_.points[end - 1].length;
        return std::string_view(text_.utf8).substr(from, to - from);
    }

    // The end of [begin, end) without its trailing spaces.
    std::size_t TrimmedEnd(std::size_t begin, std::size_t end) const {
        while (end > begin && ClassOf(text_.points[end - 1].value) == BreakClass::Space)
            --end;
        return end;
    }

    // Shaping is the costly part, and the same run is asked about when it fits and again when it
    // becomes a line, so widths are remembered.
    int Width(std::size_t begin, std::size_t end) {
        end = TrimmedEnd(begin, end);
        // Both indices are packed into one key, begin in the upper 32 bits and end in the lower.
        // As the end is trimmed first, a run with and without its trailing spaces shares one
        // entry.
        const std::uint64_t key = (static_cast<std::uint64_t>(begin) << 32) | end;
        if (auto it = widths_.find(key); it != widths_.end()) return it->second;
        const int width = measure_(Slice(begin, end));
        widths_.emplace(key, width);
        return width;
    }

    bool Fits(std::size_t begin, std::size_t end) {
        return maxWidth_ <= 0 || Width(begin, end) <= maxWidth_;
    }

    std::vector<Unit> UnitsOf(std::size_t begin, std::size_t end) const {
        std::vector<Unit> units;
        std::size_t unitStart = begin;
        for (std::size_t i = begin; i + 1 < end; ++i) {
            // Each unit begins where the last one ended, so the units cover the range without gaps
            // and BreakParagraph can join neighbours by moving only the line's end.
            if (BreakAllowedBetween(text_.points[i].value, text_.points[i + 1].value)) {
                units.push_back({unitStart, i + 1});
                unitStart = i + 1;
            }
        }
        if (unitStart < end) units.push_back({unitStart, end});
        return units;
    }

    void Emit(std::size_t begin, std::size_t end) {
        lines_.push_back({std::string(Slice(begin, TrimmedEnd(begin, end))), Width(begin, end)});
    }

    void BreakParagraph(std::size_t begin, std::size_t end) {
        if (begin >= end) {
            lines_.emplace_back();
            return;
        }
        // Most labels fit on one line: one measurement then.
        if (Fits(begin, end)) {
            Emit(begin, end);
            return;
        }
        std::size_t lineStart = begin;
        std::size_t lineEnd = begin;  // the line holds [lineStart, lineEnd)
        for (const Unit& unit : UnitsOf(begin, end)) {
            // The whole candidate line is measured rather than unit widths added up, so effects of
            // shaping across the joins count, and spaces at its end do not.
            if (Fits(lineStart, unit.end)) {
                lineEnd = unit.end;
                continue;
            }
            // Nothing is pending when the paragraph's first unit is itself too wide; emitting here
            // would add an empty line.
            if (lineEnd > lineStart) {
                Emit(lineStart, lineEnd);
                lineStart = unit.begin;
            }
            lineEnd = unit.end;
            // A unit wider than a whole line is cut where it must, one code point at a time.
            while (!Fits(lineStart, lineEnd)) {
                // At least one code point is taken even if it is too wide, so each pass moves on.
                // At 10 pixels a letter and a limit of 35, "abcdefgh" yields "abc" and "def",
                // while "gh" stays open for the next unit to join.
                std::size_t cut = lineStart + 1;
                while (cut < lineEnd && Fits(lineStart, cut + 1))
                    ++cut;
                Emit(lineStart, cut);
                lineStart = cut;
            }
        }
        if (lineEnd > lineStart) Emit(lineStart, lineEnd);
    }

    const DecodedText& text_;
    int maxWidth_;
    const std::function<int(std::string_view)>& measure_;
    std::vector<MeasuredLine> lines_;
    std::unordered_map<std::uint64_t, int> widths_;
};

std::vector<MeasuredLine> BreakMeasured(std::string_view text, int maxWidth,
                                        const std::function<int(std::string_view)>& measure) {
    if (text.empty()) return {};
    const DecodedText decoded = DecodeUtf8(text);
    return LineBreaker(decoded, maxWidth, measure).Run();
}

// The alignment counts row by row in threes: 5 is column 2, row 1, so right-aligned and vertically
// centred.
int HorizontalIndex(TextAlignment a) {
    return static_cast<int>(a) % 3;
}
int VerticalIndex(TextAlignment a) {
    return static_cast<int>(a) / 3;
}

TextLayout LayOutAtSize(Font& font, const std::string& text, const TextStyle& style, int size,
                        int boxWidth, int boxHeight) {
    TextLayout layout;
    layout.fontSize = size;
    layout.boxWidth = boxWidth;
    layout.boxHeight = boxHeight;
    TTF_Font* face = font.AtSize(size);
    if (!face || text.empty()) return layout;
    const auto measure = [face](std::string_view run) {
        if (run.empty()) return 0;
        int w = 0, h = 0;
        const std::string copy(run);  // SDL2_ttf wants a terminated string
        // A run that SDL2_ttf fails to measure counts as 0 wide.
        return TTF_SizeUTF8(face, copy.c_str(), &w, &h) == 0 ? w : 0;
    };
    const int maxWidth = style.wrap ? boxWidth : 0;
    std::vector<MeasuredLine> lines = BreakMeasured(text, maxWidth, measure);
    layout.lineHeight = TTF_FontHeight(face);
    // The step is the distance between line tops, at least 1 even when lineSpacing is 0 or
    // negative. A line skip of 40 with spacing 1.2 gives 48.
    layout.lineStep = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(face) *
                                                               std::max(0.0f, style.lineSpacing))));
    for (MeasuredLine& line : lines) {
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back({std::move(line.text), 0, 0, line.width});
    }
    const int count = static_cast<int>(layout.lines.size());
    // The last line adds its full height instead of a step: three lines with step 48 and height 38
    // take 2 * 48 + 38 = 134.
    layout.height = count > 0 ? (count - 1) * layout.lineStep + layout.lineHeight : 0;

    // Without a box the text is its own area, so shorter lines are centred or right-aligned
    // against the widest one.
    const int areaWidth = boxWidth > 0 ? boxWidth : layout.width;
    const int areaHeight = boxHeight > 0 ? boxHeight : layout.height;
    const int vertical = VerticalIndex(style.alignment);
    // Negative when the text is taller than the area: 134 centred in 100 starts at -17 and
    // overflows by 17 at both ends.
    const int top = vertical == 0   ? 0
                    : vertical == 1 ? (areaHeight - layout.height) / 2
                                    : areaHeight - layout.height;
    const int horizontal = HorizontalIndex(style.alignment);
    for (int i = 0; i < count; ++i) {
        TextLine& line = layout.lines[static_cast<std::size_t>(i)];
        line.top = top + i * layout.lineStep;
        line.x = horizontal == 0   ? 0
                 : horizontal == 1 ? (areaWidth - line.width) / 2
                                   : areaWidth - line.width;
    }
    return layout;
}

bool FitsBox(const TextLayout& layout, int boxWidth, int boxHeight) {
    return (boxWidth <= 0 || layout.width <= boxWidth) &&
           (boxHeight <= 0 || layout.height <= boxHeight);
}

}  // namespace

std::vector<std::string> BreakLines(std::string_view text, int maxWidth,
                                    const std::function<int(std::string_view)>& measure) {
    std::vector<std::string> lines;
    for (MeasuredLine& line : BreakMeasured(text, maxWidth, measure))
        lines.push_back(std::move(line.text));
    return lines;
}

TextLayout LayOutText(Font* font, std::string_view text, const TextStyle& style, int boxWidth,
                      int boxHeight) {
    const int size = std::clamp(style.fontSize, 1, Font::kMaxPixelSize);
    if (!font) {
        TextLayout empty;
        empty.fontSize = size;
        empty.boxWidth = boxWidth;
        empty.boxHeight = boxHeight;
        return empty;
    }
    const std::string clean = DecodeUtf8(text).utf8;
    TextLayout layout = LayOutAtSize(*font, clean, style, size, boxWidth, boxHeight);
    if (!style.bestFit || FitsBox(layout, boxWidth, boxHeight)) return layout;

    // The largest size that fits, found by halving the range; the smallest allowed when none does.
    int low = std::clamp(style.minSize, 1, size);
    int high = size - 1;
    // The smallest size is tried first: if even that overflows, it is the answer and no search is
    // needed.
    TextLayout best = LayOutAtSize(*font, clean, style, low, boxWidth, boxHeight);
    if (!FitsBox(best, boxWidth, boxHeight)) return best;
    // The old low is known to fit and the full size is known not to, so only the sizes between are
    // searched. For 10 to 40 that is 11 to 39, starting at 25.
    ++low;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        TextLayout trial = LayOutAtSize(*font, clean, style, mid, boxWidth, boxHeight);
        if (FitsBox(trial, boxWidth, boxHeight)) {
            // best holds the largest size found to fit so far, so it is ready to return when the
            // range runs out.
            best = std::move(trial);
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

}  // namespace engine::ui
