/*
 * Checks how a window size is read from text and how the --window-size option carries it into
 * AppOptions. The parser is tested alone first, then through the command line, where a bad value
 * has to raise a parse error and leave the defaults in place.
 */
#include <gtest/gtest.h>

#include "engine/app/AppOptions.h"

namespace engine {
namespace {

TEST(AppOptionsTest, WindowSizeIsWidthByHeight) {
    int w = 0, h = 0;
    EXPECT_TRUE(ParseWindowSize("768x1024", w, h));
    EXPECT_EQ(w, 768);
    EXPECT_EQ(h, 1024);
    EXPECT_TRUE(ParseWindowSize("1920X1080", w, h));
    EXPECT_EQ(w, 1920);
    // Besides malformed text, the list holds well-formed sizes out of range: 12 is too small, 8193
    // too large, and 99999999999 does not fit an int.
    for (const char* bad : {"", "768", "x1024", "768x", "-5x100", "768x1024x2", "12x1024",
                            "768 x 1024", "99999999999x100", "100x8193", "axb"}) {
        w = h = 7;
        EXPECT_FALSE(ParseWindowSize(bad, w, h)) << bad;
        EXPECT_EQ(w, 7) << "a refused size leaves the old one";
    }
}

TEST(AppOptionsTest, CommandLineSetsTheWindowSize) {
    CLI::App cli;
    AppOptions options;
    AddEngineOptions(cli, options);
    cli.parse("--window-size 1080x1920");
    EXPECT_EQ(options.windowWidth, 1080);
    EXPECT_EQ(options.windowHeight, 1920);
    EXPECT_TRUE(options.windowSizeGiven) << "a headless run plays on the size given";

    CLI::App again;
    AppOptions defaults;
    AddEngineOptions(again, defaults);
    EXPECT_THROW(again.parse("--window-size wide"), CLI::ParseError);
    EXPECT_EQ(defaults.windowWidth, 540);
    EXPECT_EQ(defaults.windowHeight, 1124);
    EXPECT_FALSE(defaults.windowSizeGiven);
}

}  // namespace
}  // namespace engine
