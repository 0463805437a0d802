#include "engine/ui/TextLayoutBreaks.h"

#include <algorithm>
#include <array>

namespace engine::ui {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Reads one code point at `i`; answers the bytes consumed (at least 1) and U+FFFD for anything
// malformed, consuming only the bytes that belonged to the broken sequence.
std::size_t ReadOne(std::string_view s, std::size_t i, char32_t& out) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    int extra = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, value = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, value = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, value = b0 & 0x07, minimum = 0x10000;
    } else {
        out = kReplacement;
        return 1;
    }
    std::size_t n = 1;
    for (; n <= static_cast<std::size_t>(extra); ++n) {
        if (i + n >= s.size()) break;
        const auto b = static_cast<unsigned char>(s[i + n]);
        if ((b & 0xC0) != 0x80) break;
        value = (value << 6) | (b & 0x3F);
    }
    if (n != static_cast<std::size_t>(extra) + 1 || value < minimum || value > 0x10FFFF ||
        (value >= 0xD800 && value <= 0xDFFF)) {
        out = kReplacement;
        return n;
    }
    out = value;
    return n;
}

bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||    // CJK radicals, kana, CJK symbols, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||    // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||    // CJK compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width and half-width forms
           (c >= 0x1F300 && c <= 0x1FAFF) ||  // pictographs and emoji
           (c >= 0x20000 && c <= 0x3FFFF);    // ideograph extensions
}

constexpr std::array kClosing = {
    U'，', U'。', U'！', U'？', U'、', U'；', U'：', U'）', U'】', U'》', U'〉', U'」', U'』',
    U'”',  U'’',  U'〕', U'］', U'｝', U'…',  U'～', U'·',  U'ー', U'ぁ', U'ぃ', U'ぅ', U'ぇ',
    U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ',
    U'ョ', U',',  U'.',  U'!',  U'?',  U';',  U':',  U')',  U']',  U'}',  U'%',  U'％',
};
constexpr std::array kOpening = {
    U'（', U'【', U'《', U'〈', U'「', U'『', U'“',  U'‘', U'〔',
    U'［', U'｛', U'(',  U'[',  U'{',  U'$',  U'￥', U'¥',
};

}  // namespace

DecodedText DecodeUtf8(std::string_view text) {
    DecodedText out;
    out.utf8.reserve(text.size());
    out.points.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        i += ReadOne(text, i, c);
        // A lone carriage return ends a line as "\n" does; in "\r\n" it is dropped.
        if (c == U'\r') {
            if (i < text.size() && text[i] == '\n') continue;
            c = U'\n';
        }
        const std::size_t at = out.utf8.size();
        AppendUtf8(out.utf8, c);
        out.points.push_back({c, at, out.utf8.size() - at});
    }
    return out;
}

BreakClass ClassOf(char32_t c) {
    if (c == U'\n') return BreakClass::Newline;
    if (c == U' ' || c == U'\t' || c == 0x3000) return BreakClass::Space;
    if (std::find(kClosing.begin(), kClosing.end(), c) != kClosing.end())
        return BreakClass::Closing;
    if (std::find(kOpening.begin(), kOpening.end(), c) != kOpening.end())
        return BreakClass::Opening;
    if (IsIdeographic(c)) return BreakClass::Ideograph;
    return BreakClass::Word;
}

bool BreakAllowedBetween(char32_t before, char32_t after) {
    const BreakClass a = ClassOf(before);
    const BreakClass b = ClassOf(after);
    if (b == BreakClass::Closing || b == BreakClass::Space || b == BreakClass::Newline)
        return false;
    if (a == BreakClass::Opening) return false;
    if (a == BreakClass::Space || a == BreakClass::Newline) return true;
    // Between two Latin letters, or Latin closing punctuation and the next letter of a word
    // ("3.5"), the word stays whole; next to an ideograph either side may break.
    if (a == BreakClass::Ideograph || b == BreakClass::Ideograph) return true;
    if (a == BreakClass::Closing && before >= 0x3000) return true;  // after "，" or "。"
    if (b == BreakClass::Opening && after >= 0x3000) return true;   // before "（" or "《"
    return false;
}

}  // namespace engine::ui
