#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// A boxed Java value as it crosses the bridge: null, a Java int, a boolean or a string (UTF-8 on
// this side). Java arguments of other kinds reach C++ as their toString() text.
using JavaValue = std::variant<std::monostate, std::int32_t, bool, std::string>;

inline bool IsNull(const JavaValue& value) {
    return std::holds_alternative<std::monostate>(value);
}

// For logs and test messages: null, 42, true, "text".
std::string DescribeJavaValue(const JavaValue& value);

}  // namespace engine
