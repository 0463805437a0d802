#pragma once

#include "data/EnumNames.h"

// The record tables; the enumerator name is the table name. No table is loaded for Text.
enum class GameDataType {
    Level = 0,
    Obstacle = 1,
    Prop = 2,
    Text = 3,
};

template <>
struct EnumNameTable<GameDataType> {
    static constexpr std::array<EnumEntry<GameDataType>, 4> entries{{
        {GameDataType::Level, "Level"},
        {GameDataType::Obstacle, "Obstacle"},
        {GameDataType::Prop, "Prop"},
        {GameDataType::Text, "Text"},
    }};
};
