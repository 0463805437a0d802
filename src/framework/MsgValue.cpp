/*
 * Reads a value by the type it holds; text is never parsed, so "0.5" gives no float.
 */
#include "framework/MsgValue.h"

#include <fmt/format.h>

std::optional<float> MsgValueAsFloat(const MsgValue& value) {
    if (const float* f = std::get_if<float>(&value)) return *f;
    // Beyond 16777216 this may round.
    if (const int* i = std::get_if<int>(&value)) return static_cast<float>(*i);
    return std::nullopt;
}

std::string MsgValueText(const MsgValue& value) {
    return std::visit([](const auto& v) { return fmt::format("{}", v); }, value);
}
