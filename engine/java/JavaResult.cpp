/*
 * Reads a result as a bool or a string, requiring both success and a value of that very type: an
 * int 1 is not true.
 */
#include "engine/java/JavaResult.h"

namespace engine {

bool JavaResult::AsBool() const {
    const bool* b = std::get_if<bool>(&value);
    return ok && b && *b;
}

std::optional<std::string> JavaResult::AsString() const {
    const std::string* s = std::get_if<std::string>(&value);
    if (!ok || !s) return std::nullopt;
    return *s;
}

}  // namespace engine
