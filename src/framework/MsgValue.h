#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

// One argument of a logic message, and the argument array every callback of a message shares.
using MsgValue = std::variant<int, float, std::string>;
using MsgParams = std::vector<MsgValue>;

// The value as a float: floats as they are, whole numbers converted; nothing for text.
std::optional<float> MsgValueAsFloat(const MsgValue& value);
// The value as it would be shown or logged ("0.5", "1", the text itself).
std::string MsgValueText(const MsgValue& value);
