#pragma once

#include <cstdint>
#include <string>

#include "data/GameDataType.h"
#include "data/VOXA_GameData.h"

// One row of the Obstacle table; the game reads only ObstacleType.
struct Obstacle : VOXA_GameData {
    static constexpr GameDataType kDataType = GameDataType::Obstacle;

    std::int32_t ObstacleID = 0;
    std::int32_t ObstacleType = 0;
    std::string Name;
    std::string FileName;
    std::int32_t EffectType = 0;
    bool IsMobile = false;  // its column is consumed but never read
    std::string SfxFileName;
};
