#pragma once

#include <optional>
#include <string_view>

#include "data/EnumNames.h"

// Ground segments; each name is also a template object. The number in a name is the arc in
// degrees that the segment covers; ground_End_Normal is the finish platform.
enum class GroundType {
    ground_30 = 1,
    ground_60 = 2,
    ground_90 = 3,
    ground_120 = 4,
    ground_150 = 5,
    ground_180 = 6,
    ground_210 = 7,
    ground_240 = 8,
    ground_270 = 9,
    ground_300 = 10,
    ground_330 = 11,
    ground_End_Normal = 12,
    ground_360 = 13,
};

template <>
struct EnumNameTable<GroundType> {
    static constexpr std::array<EnumEntry<GroundType>, 13> entries{{
        {GroundType::ground_30, "ground_30"},
        {GroundType::ground_60, "ground_60"},
        {GroundType::ground_90, "ground_90"},
        {GroundType::ground_120, "ground_120"},
        {GroundType::ground_150, "ground_150"},
        {GroundType::ground_180, "ground_180"},
        {GroundType::ground_210, "ground_210"},
        {GroundType::ground_240, "ground_240"},
        {GroundType::ground_270, "ground_270"},
        {GroundType::ground_300, "ground_300"},
        {GroundType::ground_330, "ground_330"},
        {GroundType::ground_End_Normal, "ground_End_Normal"},
        {GroundType::ground_360, "ground_360"},
    }};
};

// The story level's finish replaces every ground of the last floor with this template; it is
// not a table value.
inline constexpr std::string_view kStoryFinishGroundName = "ground_End_Story";

// The arc in degrees read from the ground's name ("ground_90" covers 90); absent for the finish
// platform, whose name carries no number.
constexpr std::optional<int> GroundArcDegrees(GroundType type) {
    const auto name = EnumName(type);
    constexpr std::string_view prefix = "ground_";
    if (!name || !name->starts_with(prefix)) return std::nullopt;
    int degrees = 0;
    for (char c : name->substr(prefix.size())) {
        if (c < '0' || c > '9') return std::nullopt;
        degrees = degrees * 10 + (c - '0');
    }
    return degrees;
}
