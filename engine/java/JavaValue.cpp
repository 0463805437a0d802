/*
 * Turns a boxed value into log text by visiting its variant; strings are quoted, so the string
 * "42" reads differently from the int 42, and "null" from null.
 */
#include "engine/java/JavaValue.h"

#include <fmt/format.h>

namespace engine {

std::string DescribeJavaValue(const JavaValue& value) {
    struct Describe {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return fmt::format("\"{}\"", v); }
    };
    return std::visit(Describe{}, value);
}

}  // namespace engine
