#pragma once

#include <string>
#include <string_view>

namespace engine {

// Java strings are UTF-16; the engine's are UTF-8. Malformed input (bytes that are no UTF-8,
// surrogates without their pair) becomes U+FFFD instead of reaching the other side as is: the
// JVM's own "modified UTF-8" functions would take such bytes on trust.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace engine
