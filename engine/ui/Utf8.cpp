/*
 * Filters text down to well-formed UTF-8 and steps through it by code point. Sanitize decodes each
 * sequence strictly, while the counting and stepping functions look only at continuation bytes
 * (10xxxxxx), so their results hold only for text that is already valid. Offsets are in bytes
 * throughout.
 */
#include "engine/ui/Utf8.h"

namespace engine::ui::utf8 {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the valid sequence at `i`, or 0 when it is broken.
std::size_t SequenceAt(std::string_view s, std::size_t i, char32_t& cp) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    char32_t min = 0;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        len = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if (!IsContinuation(cc)) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest value allowed for each length refuses overlong forms: C0 AF decodes to 0x2F,
    // below the 0x80 a two-byte sequence must reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

std::string Sanitize(std::string_view text, bool singleLine) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t len = SequenceAt(text, i, cp);
        if (len == 0) {
            // Only one byte is skipped, so a good character right after a broken lead survives: C3
            // 41 loses C3 and keeps "A".
            ++i;
            continue;
        }
        const bool control = cp < 0x20 || cp == 0x7F;
        // Multi-line text keeps newline and tab but loses carriage return, so "a\r\nb" becomes
        // "a\nb".
        if (!(control && (singleLine || (cp != '\n' && cp != '\t'))))
            out.append(text.substr(i, len));
        i += len;
    }
    return out;
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

std::string_view FirstCodePoints(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    // A count beyond the end stops at the text's size and gives the whole text.
    for (std::size_t n = 0; i < text.size() && n < count; ++n)
        i = NextBoundary(text, i);
    return text.substr(0, i);
}

std::size_t PreviousBoundary(std::string_view text, std::size_t at) {
    if (at == 0) return 0;
    std::size_t i = std::min(at, text.size()) - 1;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(text[i])))
        --i;
    return i;
}

std::size_t NextBoundary(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    std::size_t i = at + 1;
    while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}

}  // namespace engine::ui::utf8
