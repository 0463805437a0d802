/*
 * Runs two tables of cases, one through BreakLines and one through DecodeUtf8, with each row
 * becoming a test of its own named after its first field. BreakLines takes its measuring function
 * as an argument, so a fake with fixed widths replaces the font and every expected break can be
 * worked out by hand. The decoder's cases matter to the breaking too, since lines are cut at the
 * offsets it yields. Row names must be unique within a table and valid as gtest names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextLayout.h"
#include "engine/ui/TextLayoutBreaks.h"

namespace engine::ui {
namespace {

// A monospaced stand-in for a font: ideographs and full-width forms 10 px, the rest 5 px.
int FakeWidth(std::string_view run) {
    // For example, "第12关" is 10 + 5 + 5 + 10 = 30 px. Full-width punctuation such as "，" lies
    // above the threshold and counts 10.
    int width = 0;
    for (const CodePoint& p : DecodeUtf8(run).points)
        width += p.value >= 0x2E80 ? 10 : 5;
    return width;
}

// A maxWidth of 0 means no limit. A line may fill maxWidth exactly.
struct BreakCase {
    const char* name;
    std::string text;
    int maxWidth;
    std::vector<std::string> lines;
};

class LineBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakTest, BreaksAsReadersExpect) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(BreakLines(c.text, c.maxWidth, FakeWidth), c.lines);
}

// Some cases traced: in SeveralClosingMarks "好的！" would fill 30 px, but "？" cannot open a line, so
// "的" moves down with both marks. In OpeningMarkStaysWithNext "《" may not end a line and "》" may
// not open one, which gives "《关" and "卡》". LatinInsideChinese fits exactly at 10 + 10 + 5 + 5 =
// 30. LineNarrowerThanOneGlyph still puts one glyph on each line, so breaking always moves
// forward.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakTest,
    ::testing::Values(
        BreakCase{"ChineseWithoutSpaces",
                  "暂无视频广告请稍后再试",
                  50,
                  {"暂无视频广", "告请稍后再", "试"}},
        // "，" cannot open a line, so "告" goes down with it.
        BreakCase{"ClosingPunctuationStaysBehind",
                  "暂无视频广告，请稍后再试",
                  60,
                  {"暂无视频广", "告，请稍后再", "试"}},
        BreakCase{"SeveralClosingMarks", "好的！？再见。", 30, {"好", "的！？", "再见。"}},
        BreakCase{"OpeningMarkStaysWithNext", "第一《关卡》", 30, {"第一", "《关", "卡》"}},
        BreakCase{"MixedLatinAndChinese", "第12关 Level up", 40, {"第12关", "Level up"}},
        BreakCase{"LatinBreaksAtSpaces", "hello world foo", 30, {"hello", "world", "foo"}},
        BreakCase{"LatinNeverSplitWhenItFits", "ab cdefg", 30, {"ab", "cdefg"}},
        BreakCase{"WordLongerThanLine", "abcdefghij", 20, {"abcd", "efgh", "ij"}},
        BreakCase{"LongWordAfterShortOne", "go abcdefghij", 20, {"go", "abcd", "efgh", "ij"}},
        BreakCase{"LatinInsideChinese", "点击OK继续", 30, {"点击OK", "继续"}},
        BreakCase{"NewlinesAlwaysBreak", "a\n\nb", 100, {"a", "", "b"}},
        BreakCase{"CarriageReturnNewline", "一\r\n二", 100, {"一", "二"}},
        BreakCase{
            "NoLimitKeepsOneLine", "暂无视频广告，请稍后再试", 0, {"暂无视频广告，请稍后再试"}},
        BreakCase{"TrailingSpacesDropped", "ab   cd", 15, {"ab", "cd"}},
        BreakCase{"FourByteIdeographs",
                  "\xF0\xA0\x80\x80\xF0\xA0\x80\x81\xF0\xA0\x80\x82",
                  20,
                  {"\xF0\xA0\x80\x80\xF0\xA0\x80\x81", "\xF0\xA0\x80\x82"}},
        BreakCase{"LineNarrowerThanOneGlyph", "一二", 3, {"一", "二"}},
        BreakCase{"Empty", "", 50, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// points counts the characters after decoding, replacements included, not bytes.
struct Utf8Case {
    const char* name;
    std::string input;
    std::string clean;
    std::size_t points;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, DecodesOrReplaces) {
    const Utf8Case& c = GetParam();
    const DecodedText decoded = DecodeUtf8(c.input);
    EXPECT_EQ(decoded.utf8, c.clean);
    EXPECT_EQ(decoded.points.size(), c.points);
    // Offsets must index the clean text exactly, or lines would be cut inside a character.
    std::size_t at = 0;
    // The points must lie end to end: for "第12关" the offsets are 0, 3, 4 and 5, and the lengths
    // add up to 8 bytes.
    for (const CodePoint& p : decoded.points) {
        EXPECT_EQ(p.offset, at);
        at += p.length;
    }
    EXPECT_EQ(at, decoded.utf8.size());
}

// Malformed input becomes U+FFFD, three bytes long, so the clean text can be longer than the
// input. Two stray bytes give two replacements, while a cut-off, overlong, surrogate or
// out-of-range sequence gives one for the whole sequence.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Test,
    ::testing::Values(Utf8Case{"Ascii", "abc", "abc", 3},
                      Utf8Case{"Chinese", "第12关", "第12关", 4},
                      Utf8Case{"FourByte", "\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!", 2},
                      Utf8Case{"StrayBytes",
                               "a\xFF\xFE"
                               "b",
                               "a\xEF\xBF\xBD\xEF\xBF\xBD"
                               "b",
                               4},
                      Utf8Case{"TruncatedAtEnd", "ab\xE4\xB8", "ab\xEF\xBF\xBD", 3},
                      Utf8Case{"TruncatedBeforeAscii", "\xE4\xB8z", "\xEF\xBF\xBDz", 2},
                      Utf8Case{"LoneContinuation", "\x80", "\xEF\xBF\xBD", 1},
                      Utf8Case{"Overlong", "\xC0\xAF", "\xEF\xBF\xBD", 1},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD", 1},
                      Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", "\xEF\xBF\xBD", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::ui
