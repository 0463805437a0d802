#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "data/VOXA_GameData.h"

// How a record property takes its cell: ints read -1 when the cell does not parse, strings take
// it as stored. Bool properties consume their column but keep their default.
enum class PropertyKind { Int, String, Bool };

struct PropertySetter {
    std::string_view name;
    std::string_view typeKeyword;  // as written in a table's type line
    PropertyKind kind;
    // Fills the property from its cell; false when the cell does not read as the property's
    // type (the property then holds its fallback value).
    bool (*assign)(VOXA_GameData& record, std::string_view cell);
};

struct RecordType {
    std::string_view tableName;
    std::unique_ptr<VOXA_GameData> (*create)();
    std::vector<PropertySetter> properties;  // in declaration (column) order
};

// The record classes by table name: Level, Obstacle and Prop.
class RecordRegistry {
public:
    static const RecordType* Find(std::string_view tableName);
    static std::span<const RecordType> All();
};
