#pragma once

#include "data/EnumNames.h"

// Fog layers; the name is the particle template spawned between floors.
enum class FogType {
    Fog_Adjusted = 1,
};

template <>
struct EnumNameTable<FogType> {
    static constexpr std::array<EnumEntry<FogType>, 1> entries{{
        {FogType::Fog_Adjusted, "Fog_Adjusted"},
    }};
};
