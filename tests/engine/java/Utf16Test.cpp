/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions, with malformed input
 * replaced by U+FFFD instead of failing the conversion.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/java/Utf16.h"

using engine::Utf16ToUtf8;
using engine::Utf8ToUtf16;

namespace {

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

class Utf8ToUtf16Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16Test, Converts) {
    EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16);
}

// Bad UTF-8 yields one U+FFFD per unusable byte, and decoding resumes at the next byte: E6 9A
// followed by z gives two replacements and then z. The embedded NUL needs the explicit length 3,
// since a string built from the bare literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8ToUtf16Test,
    testing::Values(Utf8Case{"Empty", "", u""}, Utf8Case{"Ascii", "success", u"success"},
                    Utf8Case{"Chinese", "暂无视频广告", u"暂无视频广告"},
                    Utf8Case{"EmojiBecomesSurrogatePair", "a\xF0\x9F\x98\x80z", u"a\U0001F600z"},
                    Utf8Case{"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                    Utf8Case{"StrayContinuationByte", "a\x80z", u"a\uFFFDz"},
                    Utf8Case{"TruncatedSequenceKeepsNext",
                             "\xE6\x9A"
                             "z",
                             u"\uFFFD\uFFFDz"},
                    Utf8Case{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                    Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}),
    [](const auto& info) { return info.param.name; });

TEST(Utf16ToUtf8Test, RoundTripsAndReplacesUnpairedSurrogates) {
    EXPECT_EQ(Utf16ToUtf8(u"暂无视频广告 \U0001F600"), "暂无视频广告 \xF0\x9F\x98\x80");
    // A high surrogate without its low half becomes U+FFFD, EF BF BD in UTF-8, and the z after it
    // is kept.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(u"a\xD83Dz")), "a\xEF\xBF\xBDz");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(u"\xDE00")), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(u"\xD83D")), "\xEF\xBF\xBD");
}

}  // namespace
