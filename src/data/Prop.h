#pragma once

#include <cstdint>
#include <string>

#include "data/GameDataType.h"
#include "data/VOXA_GameData.h"

// One row of the Prop table; the game reads only PropType.
struct Prop : VOXA_GameData {
    static constexpr GameDataType kDataType = GameDataType::Prop;

    std::int32_t PropID = 0;
    std::int32_t PropType = 0;
    std::string Name;
    std::string FileName;
    std::int32_t EffectType = 0;
    std::string SfxFileName;
};
