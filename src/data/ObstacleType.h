/*
 * Numbers the obstacle kinds from 1 to 6 and pairs each number with the text of its name for
 * lookups through EnumNameTable.
 */
#pragma once

#include "data/EnumNames.h"

// Obstacle kinds; each name is also the template object placed on a ground slot.
enum class ObstacleType {
    Obstacle_Thorn = 1,
    Obstacle_Carpet_30 = 2,
    Obstacle_FirePlace = 3,
    Obstacle_baffle_02 = 4,
    Obstacle_Carpet_30_Story = 5,
    Obstacle_baffle_02_Story = 6,
};

template <>
struct EnumNameTable<ObstacleType> {
    // A new kind needs an entry here as well as an enumerator, and the size must grow with it:
    // seven entries do not fit in 6.
    static constexpr std::array<EnumEntry<ObstacleType>, 6> entries{{
        {ObstacleType::Obstacle_Thorn, "Obstacle_Thorn"},
        {ObstacleType::Obstacle_Carpet_30, "Obstacle_Carpet_30"},
        {ObstacleType::Obstacle_FirePlace, "Obstacle_FirePlace"},
        {ObstacleType::Obstacle_baffle_02, "Obstacle_baffle_02"},
        {ObstacleType::Obstacle_Carpet_30_Story, "Obstacle_Carpet_30_Story"},
        {ObstacleType::Obstacle_baffle_02_Story, "Obstacle_baffle_02_Story"},
    }};
};
