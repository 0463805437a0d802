#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui::utf8 {

// Valid UTF-8 only: broken sequences, overlong forms and surrogates are dropped, as are control
// characters when `singleLine` (newlines included).
std::string Sanitize(std::string_view text, bool singleLine);
// Number of code points of valid UTF-8.
std::size_t CountCodePoints(std::string_view text);
// The first `count` code points of valid UTF-8.
std::string_view FirstCodePoints(std::string_view text, std::size_t count);
// The byte offset of the code point boundary before / after `at` in valid UTF-8.
std::size_t PreviousBoundary(std::string_view text, std::size_t at);
std::size_t NextBoundary(std::string_view text, std::size_t at);

}  // namespace engine::ui::utf8
