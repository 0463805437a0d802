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
    explicit FontPathOverride(const std::string& path) {
        if (const char* old = std::getenv("VOXA_FONT")) old_ = old;
        setenv("VOXA_FONT", path.c_str(), 1);
        Font::ResetDefault();
    }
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
    // Many sizes stay usable although only a bounded number stay open.
    for (int size = 8; size < 8 + 3 * static_cast<int>(Font::kMaxOpenSizes); ++size)
        ASSERT_NE(font->AtSize(size), nullptr) << size;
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
    EXPECT_EQ(log.Count(spdlog::level::err), 1u);
}

TEST(FontTest, AFontMayComeFromTheAssets) {
    voxa::test::TempDir content;
    std::filesystem::create_directories(content / "VOXA/Fonts");
    std::filesystem::copy_file(DefaultFontPath(), content / "VOXA/Fonts/Shipped.ttc");
    ASSERT_TRUE(Assets::Mount(content.Path()));
    std::unique_ptr<Font> font = Font::Open("VOXA/Fonts/Shipped.ttc");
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
    SetDefaultFontPath({});
    EXPECT_EQ(DefaultFontPath(), "/somewhere/else.ttf");
}

}  // namespace
}  // namespace engine::ui
