#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/level_gen/LevelPlan.h"

namespace voxa {

// Writes planned content as table texts. Object ids equal their kind's value, so the Obstacle
// and Prop tables hold one row per kind.
class TableWriter {
public:
    static std::string LevelTable(const std::vector<LevelPlan>& levels, std::uint32_t seed);
    static std::string LevelRow(const LevelPlan& level);
    static std::string ObstacleTable();
    static std::string PropTable();
};

}  // namespace voxa
