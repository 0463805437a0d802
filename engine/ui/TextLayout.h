#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class Font;

// Where the block of lines sits in its box: vertically upper, middle or lower; each line
// horizontally left, centred or right.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// How a string is laid out. Sizes are in raster pixels: a widget on a scaled canvas multiplies
// its canvas units by the canvas scale before asking, so the glyphs are drawn at the screen's
// own resolution.
struct TextStyle {
    int fontSize = 32;
    TextAlignment alignment = TextAlignment::UpperLeft;
    float lineSpacing = 1.0f;  // times the font's own line distance
    bool wrap = true;          // break lines at the box width (ignored when the width is 0)
    // Shrinks the size (down to minSize, never above fontSize) until the text fits the box.
    bool bestFit = false;
    int minSize = 10;

    bool operator==(const TextStyle&) const = default;
};

struct TextLine {
    std::string text;  // valid UTF-8, without the break's spaces or newline
    int x = 0;         // left edge from the box's left edge (alignment applied)
    int top = 0;       // top of the line from the box's top edge, downwards
    int width = 0;     // shaped advance width of the line
};

// A string broken into lines and placed in a box. Pixel offsets may be negative, or reach past
// the box, when the text overflows it.
struct TextLayout {
    std::vector<TextLine> lines;
    int fontSize = 0;    // the size used (smaller than asked when best fit shrank it)
    int lineHeight = 0;  // the font's height of one line at fontSize
    int lineStep = 0;    // top of one line to the next (line skip × line spacing)
    int width = 0;       // the widest line
    int height = 0;      // the block: (lines - 1) × lineStep + lineHeight; 0 without lines
    int boxWidth = 0;
    int boxHeight = 0;

    bool Empty() const { return lines.empty(); }
};

// Breaks `text` into lines no wider than `maxWidth` (no limit when <= 0), measuring with
// `measure`, which answers the advance width of a UTF-8 run. A line may break between any two
// Chinese or Japanese characters and at spaces between Latin words; a Latin word is split only
// when it alone is wider than the line; closing punctuation such as "，。！？、" never starts a
// line and opening punctuation never ends one. "\n" always breaks. Broken UTF-8 becomes U+FFFD.
std::vector<std::string> BreakLines(std::string_view text, int maxWidth,
                                    const std::function<int(std::string_view)>& measure);

// Lays `text` out in a box of boxWidth × boxHeight pixels (0 = unbounded in that direction: the
// box then takes the text's own size). With no font (missing) the layout is empty.
TextLayout LayOutText(Font* font, std::string_view text, const TextStyle& style, int boxWidth,
                      int boxHeight);

}  // namespace engine::ui
