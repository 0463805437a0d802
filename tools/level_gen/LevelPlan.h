#pragma once

#include <string>
#include <vector>

#include "data/GroundType.h"
#include "data/ObstacleType.h"
#include "data/PropType.h"

namespace voxa {

// One ground segment of a planned floor, with the objects standing on its slots.
struct GroundPlan {
    GroundType type = GroundType::ground_30;
    int rotationDegrees = 0;
    std::vector<PropType> props;
    std::vector<ObstacleType> obstacles;
    std::string eventId;
};

struct FloorPlan {
    std::vector<GroundPlan> grounds;
    bool fogBelow = false;
};

// A level as the generator designs it, before it is written as a Level row.
struct LevelPlan {
    std::string key;
    int gameMode = 0;
    std::string background;
    double difficulty = 0.0;
    std::vector<FloorPlan> floors;  // top to bottom; the last is the finish floor
};

}  // namespace voxa
