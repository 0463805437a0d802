#pragma once

#include "data/EnumNames.h"

// Which material the debris of a broken ground takes.
enum class GroundMatType {
    PlayerBallMat = 0,
    NormalMat = 1,
};

template <>
struct EnumNameTable<GroundMatType> {
    static constexpr std::array<EnumEntry<GroundMatType>, 2> entries{{
        {GroundMatType::PlayerBallMat, "PlayerBallMat"},
        {GroundMatType::NormalMat, "NormalMat"},
    }};
};
