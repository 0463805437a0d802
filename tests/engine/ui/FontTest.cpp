/*
 * Checks how fonts are found, opened and measured, comparing the engine's Font with faces opened
 * directly through SDL_ttf. Fonts come from the default path, from mounted assets or from files in
 * a temporary directory, and failures are judged by the captured log as well as by the null
 * result. The default font and its path are process-wide state, so tests that change them must put
 * them back before the next one runs.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Assets.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextRaster.h"
#include "tests/support/TempDir.h"

namespace engine::ui {
namespace {

// Points the default font somewhere else for one test, and back.
class FontPathOverride {
public:
    // The old value is copied into a string before setenv, which may invalidate the pointer getenv
    // returned. The reset comes last, so that the next use of the default font looks the path up
    // again.
    explicit FontPathOverride(const std::string& path) {
        if (const char* old = std::getenv("VOXA_FONT")) old_ = old;
        setenv("VOXA_FONT", path.c_str(), 1);
        Font::ResetDefault();
    }
    // An empty old_ stands for a variable that was not set, so it is removed rather than set to an
    // empty value.
    ~FontPathOverride() {
        if (old_.empty())
            unsetenv("VOXA_FONT");
        else
            setenv("VOXA_FONT", old_.c_str(), 1);
        Font::ResetDefault();
    }

private:
    std::string old_;
};

TEST(FontTest, SystemFontOpensAndHasMetrics) {
    std::unique_ptr<Font> font = Font::Open(DefaultFontPath());
    ASSERT_NE(font, nullptr) << "install fonts-wqy-microhei (scripts/install-deps)";
    EXPECT_GT(font->Height(40), 30);
    EXPECT_GE(font->LineSkip(40), font->Height(40) - 2);
    EXPECT_GT(font->Ascent(40), 0);
}

struct SizeMetrics {
    int height = 0, ascent = 0, lineSkip = 0, width = 0;
    bool operator==(const SizeMetrics&) const = default;
};

// The sample mixes ideographs, digits and Latin letters, so the width covers several kinds of
// glyph. The text height in h is only there for the call.
SizeMetrics MetricsOf(_TTF_Font* face) {
    SizeMetrics m{TTF_FontHeight(face), TTF_FontAscent(face), TTF_FontLineSkip(face), 0};
    int h = 0;
    TTF_SizeUTF8(face, "第12关 VOXA", &m.width, &h);
    return m;
}

// One face is kept for the whole font and set to each size in turn: its metrics and widths at a
// size are those of a face opened at that size alone, whatever sizes came before.
TEST(FontTest, OneFaceServesEverySizeWithThatSizesMetrics) {
    std::unique_ptr<Font> font = Font::Open(DefaultFontPath());
    ASSERT_NE(font, nullptr);
    // Remembered to show that AtSize resizes this same face in place. A pointer got for one size
    // therefore changes size with the next call.
    _TTF_Font* const face = font->AtSize(32);
    // The sizes rise and fall, repeat 40 and 20, and include both ends of the range, so anything
    // left over from an earlier size would show.
    for (int size : {40, 20, 115, 40, 1, Font::kMaxPixelSize, 20, 33}) {
        _TTF_Font* alone = TTF_OpenFont(DefaultFontPath().c_str(), size);
        ASSERT_NE(alone, nullptr) << size;
        // Hinting affects the metrics, so the comparison face needs the same setting as the font's
        // own.
        TTF_SetFontHinting(alone, TTF_HINTING_LIGHT);
        EXPECT_EQ(MetricsOf(font->AtSize(size)), MetricsOf(alone)) << size;
        EXPECT_EQ(font->Height(size), TTF_FontHeight(alone)) << size;
        TTF_CloseFont(alone);
        EXPECT_EQ(font->AtSize(size), face) << size;
    }
    // Sizes above the maximum are clamped to it.
    EXPECT_EQ(font->Height(Font::kMaxPixelSize + 100), font->Height(Font::kMaxPixelSize));
}

TEST(FontTest, MissingFontIsOneErrorAndTextDrawsNothing) {
    voxa::test::TempDir dir;
    LogCapture log;
    FontPathOverride override((dir / "absent.ttf").string());
    EXPECT_EQ(Font::Default(), nullptr);
    TextRaster raster;
    TextRequest request{.text = "第12关", .style = {}};
    EXPECT_TRUE(raster.Render(request)->Empty());
    EXPECT_TRUE(raster.Render(request)->Empty());
    EXPECT_EQ(raster.Measure(request).width, 0);
    EXPECT_TRUE(log.Contains("absent.ttf", spdlog::level::err));
    // Four uses of the missing font, one Default, two Render and one Measure, leave a single
    // error: the failure is remembered, not reported anew.
    EXPECT_EQ(log.Count(spdlog::level::err), 1u);
}

TEST(FontTest, AFontMayComeFromTheAssets) {
    voxa::test::TempDir content;
    std::filesystem::create_directories(content / "VOXA/Fonts");
    std::filesystem::copy_file(DefaultFontPath(), content / "VOXA/Fonts/Shipped.ttc");
    ASSERT_TRUE(Assets::Mount(content.Path()));
    std::unique_ptr<Font> font = Font::Open("VOXA/Fonts/Shipped.ttc");
    // Unmounted before anything is drawn, so the rendering below cannot go back to the assets.
    Assets::Unmount(content.Path());
    ASSERT_NE(font, nullptr);
    // The faces read from memory the font keeps, also after the assets are gone.
    TextRaster raster;
    TextRequest request{.text = "第12关", .style = {}, .font = font.get()};
    request.style.fontSize = 50;
    EXPECT_FALSE(raster.Render(request)->Empty());
    EXPECT_GT(font->Height(50), 40);
}

TEST(FontTest, FileThatIsNotAFontIsRefused) {
    voxa::test::TempDir dir;
    const auto path = dir / "fake.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before Open
    // reads it.
    std::ofstream(path) << "not a font";
    LogCapture log;
    EXPECT_EQ(Font::Open(path), nullptr);
    EXPECT_TRUE(log.Contains("fake.ttf", spdlog::level::err));
}

TEST(FontTest, FontPathComesFromTheOptionThenTheEnvironment) {
    FontPathOverride override("/somewhere/else.ttf");
    EXPECT_EQ(DefaultFontPath(), "/somewhere/else.ttf");
    SetDefaultFontPath("/given/on/the/command/line.ttf");
    EXPECT_EQ(DefaultFontPath(), "/given/on/the/command/line.ttf");
    EXPECT_EQ(Font::Default(), nullptr);
    // An empty path clears the option and lets the environment count again. Without this the
    // option would carry over into later tests of the process.
    SetDefaultFontPath({});
    EXPECT_EQ(DefaultFontPath(), "/somewhere/else.ttf");
}

}  // namespace
}  // namespace engine::ui
