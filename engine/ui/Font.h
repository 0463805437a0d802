#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct _TTF_Font;

namespace engine::ui {

// One font file, opened through SDL2_ttf (HarfBuzz shaping) as one face that is set to whichever
// pixel size is asked for. A face per size would hold the file's tables, its HarfBuzz shaper and
// a glyph cache once per size: about 400 KB each for the CJK font. Main thread only.
class Font {
public:
    // Opens `path` (a .ttf, .otf or .ttc; face `faceIndex` of a collection): a file on disk, else
    // a file of the mounted assets ("VOXA/Fonts/..."). Answers null with one error logged when
    // there is no such file or it is not a font.
    static std::unique_ptr<Font> Open(const std::filesystem::path& path, long faceIndex = 0);

    // The font every text uses unless told otherwise, opened on first use from DefaultFontPath().
    // Null when it cannot be opened: that is logged once, and texts then draw nothing.
    static Font* Default();
    // Closes the default font (before TTF_Quit at shutdown, and between tests).
    static void ResetDefault();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The face set to `pixelSize` (clamped to 1..kMaxPixelSize); null when SDL2_ttf refuses the
    // font or the size. The same face serves every size, so the pointer is for immediate use
    // only: the next call may change its size.
    _TTF_Font* AtSize(int pixelSize);
    const std::filesystem::path& Path() const { return path_; }

    // Distance from one baseline to the next, and from the top of a line to its baseline, at
    // `pixelSize`.
    int LineSkip(int pixelSize);
    int Ascent(int pixelSize);
    int Height(int pixelSize);

    static constexpr int kMaxPixelSize = 512;

private:
    Font(std::filesystem::path path, long faceIndex, std::vector<std::byte> bytes)
        : path_(std::move(path)), faceIndex_(faceIndex), bytes_(std::move(bytes)) {}

    std::filesystem::path path_;
    long faceIndex_;
    std::vector<std::byte> bytes_;  // the font file itself when it came from the assets
    _TTF_Font* face_ = nullptr;     // opened on first use
    int faceSize_ = 0;              // the pixel size face_ is set to
    bool refused_ = false;          // the file did not open as a font: not tried again
};

// Where the default font is: the path given to SetDefaultFontPath (the --font option), else
// $VOXA_FONT when set, else the WenQuanYi Micro Hei of Debian's fonts-wqy-microhei
// (/usr/share/fonts/truetype/wqy/wqy-microhei.ttc), which covers Chinese and Latin alike.
std::filesystem::path DefaultFontPath();
// Overrides the default font's path (empty: no override) and reopens it on next use.
void SetDefaultFontPath(std::filesystem::path path);

}  // namespace engine::ui
