#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine {

// Whether the JSON number `j` converts to the whole-number type T without leaving T's range.
// nlohmann-json cuts a float towards zero when it converts it to a whole number; a float (or an
// integer) beyond T's range would give undefined behaviour or a wrapped value, so callers refuse
// it first. Values that are not numbers answer true: their conversion reports its own error.
template <std::integral T>
bool FitsWholeNumber(const nlohmann::json& j) {
    if (j.is_number_unsigned()) return std::in_range<T>(j.get<std::uint64_t>());
    if (j.is_number_integer()) return std::in_range<T>(j.get<std::int64_t>());
    if (!j.is_number_float()) return true;
    const double value = j.get<double>();
    const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double lowest = std::is_signed_v<T> ? -limit - 1.0 : -1.0;
    return std::isfinite(value) && value > lowest && value < limit;
}

}  // namespace engine
