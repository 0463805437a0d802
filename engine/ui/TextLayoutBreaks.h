#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// One code point of a string with where it stands in the clean UTF-8 text.
struct CodePoint {
    char32_t value = 0;
    std::size_t offset = 0;  // byte offset in the clean text
    std::size_t length = 0;  // byte length in the clean text
};

// A string re-encoded as valid UTF-8 (broken sequences, overlong forms, surrogates and values
// past U+10FFFF each become U+FFFD) and its code points.
struct DecodedText {
    std::string utf8;
    std::vector<CodePoint> points;
};

DecodedText DecodeUtf8(std::string_view text);

// How a code point takes part in line breaking.
enum class BreakClass {
    Word,       // letters and digits of space-separated scripts: stay together
    Space,      // a break opportunity, dropped at a line end
    Newline,    // always breaks
    Ideograph,  // Chinese, kana, Hangul, full-width forms: a break may fall on either side
    Closing,    // closing punctuation: never starts a line
    Opening,    // opening punctuation: never ends a line
};

BreakClass ClassOf(char32_t c);

// Whether a line may break between two adjacent code points.
bool BreakAllowedBetween(char32_t before, char32_t after);

}  // namespace engine::ui
