#pragma once

#include <cstdint>
#include <string>

#include "data/GameDataType.h"
#include "data/VOXA_GameData.h"

// One row of the Level table. The floor-array cells list floors top to bottom split at "|",
// the grounds of a floor at ";", several ids on one ground at "&".
struct Level : VOXA_GameData {
    static constexpr GameDataType kDataType = GameDataType::Level;

    std::int32_t LevelID = 0;  // story rows, whose keys are not numbers, read -1
    std::int32_t GameMode = 0;
    std::string BgFileName;
    std::int32_t FloorAmount = 0;  // the finish floor included
    std::string GroundType;
    std::string GroundRotation;
    std::string EventID;  // may be empty as a whole
    std::string PropPlacement;
    std::string ObstaclePlacement;
    std::string FogPlacement;  // "1" puts a fog layer below that floor
};
