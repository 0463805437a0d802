/*
 * Describes the three record classes as data, so that code holding only a table name can create a
 * record and fill it cell by cell. Each RecordType pairs a create function with a list of setters,
 * one per column in order. The setters are plain function pointers made from templates, with the
 * member to fill fixed as a template argument. The list is built on first use and then only read.
 */
#include "data/RecordRegistry.h"

#include <cstdint>
#include <string>

#include "data/CSVReader.h"
#include "data/EnumNames.h"
#include "data/Level.h"
#include "data/Obstacle.h"
#include "data/Prop.h"

namespace {

// The cast to R is unchecked, so a setter must only be given a record made by the create function
// of its own RecordType.
template <class R, std::int32_t R::*Member>
bool AssignInt(VOXA_GameData& record, std::string_view cell) {
    const auto value = CSVReader::ParseInt(cell);
    // "12" stores 12 and returns true, "abc" stores -1 and returns false. A cell that parses as -1
    // leaves the same value as a failure, so only the return value tells them apart.
    static_cast<R&>(record).*Member = value.value_or(-1);
    return value.has_value();
}

template <class R, std::string R::*Member>
bool AssignString(VOXA_GameData& record, std::string_view cell) {
    static_cast<R&>(record).*Member = cell;
    return true;
}

// The game never takes a bool from a table (IsMobile stays false), but the cell must still say
// true or false.
bool CheckBool(VOXA_GameData&, std::string_view cell) {
    return CSVReader::ParseBool(cell).has_value();
}

template <class R>
std::unique_ptr<VOXA_GameData> Create() {
    return std::make_unique<R>();
}

template <class R, std::int32_t R::*Member>
PropertySetter Int(std::string_view name) {
    return {name, "int", PropertyKind::Int, &AssignInt<R, Member>};
}

template <class R, std::string R::*Member>
PropertySetter String(std::string_view name) {
    return {name, "string", PropertyKind::String, &AssignString<R, Member>};
}

PropertySetter Bool(std::string_view name) {
    return {name, "bool", PropertyKind::Bool, &CheckBool};
}

// Needs an EnumNameTable entry for the data type, because the result of EnumName is dereferenced
// directly.
template <class R>
std::string_view TableName() {
    return *EnumName(R::kDataType);
}

std::vector<RecordType> BuildTypes() {
    std::vector<RecordType> types;
    types.push_back({TableName<Level>(),
                     &Create<Level>,
                     {
                         Int<Level, &Level::LevelID>("LevelID"),
                         Int<Level, &Level::GameMode>("GameMode"),
                         String<Level, &Level::BgFileName>("BgFileName"),
                         Int<Level, &Level::FloorAmount>("FloorAmount"),
                         String<Level, &Level::GroundType>("GroundType"),
                         String<Level, &Level::GroundRotation>("GroundRotation"),
                         String<Level, &Level::EventID>("EventID"),
                         String<Level, &Level::PropPlacement>("PropPlacement"),
                         String<Level, &Level::ObstaclePlacement>("ObstaclePlacement"),
                         String<Level, &Level::FogPlacement>("FogPlacement"),
                     }});
    // IsMobile fills no member but must keep its place: it takes the sixth column, which leaves
    // the seventh to SfxFileName.
    types.push_back({TableName<Obstacle>(),
                     &Create<Obstacle>,
                     {
                         Int<Obstacle, &Obstacle::ObstacleID>("ObstacleID"),
                         Int<Obstacle, &Obstacle::ObstacleType>("ObstacleType"),
                         String<Obstacle, &Obstacle::Name>("Name"),
                         String<Obstacle, &Obstacle::FileName>("FileName"),
                         Int<Obstacle, &Obstacle::EffectType>("EffectType"),
                         Bool("IsMobile"),
                         String<Obstacle, &Obstacle::SfxFileName>("SfxFileName"),
                     }});
    types.push_back({TableName<Prop>(),
                     &Create<Prop>,
                     {
                         Int<Prop, &Prop::PropID>("PropID"),
                         Int<Prop, &Prop::PropType>("PropType"),
                         String<Prop, &Prop::Name>("Name"),
                         String<Prop, &Prop::FileName>("FileName"),
                         Int<Prop, &Prop::EffectType>("EffectType"),
                         String<Prop, &Prop::SfxFileName>("SfxFileName"),
                     }});
    return types;
}

// The vector is not changed after it is built, so pointers from Find and the span from All stay
// valid until static data is destroyed at exit.
const std::vector<RecordType>& Types() {
    static const std::vector<RecordType> types = BuildTypes();
    return types;
}

}  // namespace

// Names match exactly, case included; "Text" is a GameDataType but has no record class, so it
// yields null.
const RecordType* RecordRegistry::Find(std::string_view tableName) {
    for (const RecordType& type : Types())
        if (type.tableName == tableName) return &type;
    return nullptr;
}

std::span<const RecordType> RecordRegistry::All() {
    return Types();
}
