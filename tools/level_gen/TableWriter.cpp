/*
 * Turns planned levels and the object enums into comma-separated table text, each table opening
 * with a free-text line, a name line and a type line. A level becomes one row whose cells nest
 * three separators: "|" between floors, ";" between grounds and "&" between objects. Nothing is
 * quoted, so no value may hold a comma or one of these separators.
 */
#include "tools/level_gen/TableWriter.h"

#include <fmt/format.h>

#include "data/EnumNames.h"

namespace voxa {

namespace {

// Joins one text per floor with "|" and, inside a floor, one per ground with ";".
template <class PerGround>
std::string FloorArray(const LevelPlan& level, PerGround&& perGround) {
    std::string cell;
    for (std::size_t f = 0; f < level.floors.size(); ++f) {
        if (f > 0) cell += '|';
        const auto& grounds = level.floors[f].grounds;
        for (std::size_t g = 0; g < grounds.size(); ++g) {
            if (g > 0) cell += ';';
            cell += perGround(grounds[g]);
        }
    }
    return cell;
}

// An empty list gives an empty text, and repeated objects are repeated: two of value 2 give "2&2".
template <class Kind>
std::string Ids(const std::vector<Kind>& kinds) {
    std::string ids;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0) ids += '&';
        ids += std::to_string(EnumToInt(kinds[i]));
    }
    return ids;
}

// Drops the prefix up to the first underscore only, so "Obstacle_Carpet_30" becomes "Carpet_30". A
// name without one is kept whole.
std::string ObjectName(std::string_view name) {
    const std::size_t underscore = name.find('_');
    return std::string(underscore == std::string_view::npos ? name : name.substr(underscore + 1));
}

}  // namespace

std::string TableWriter::LevelRow(const LevelPlan& level) {
    // Without events the EventID cell stays empty. With just one, all grounds get an entry, mostly
    // empty, so that positions still match: ";|1" is a floor of two plain grounds above a floor
    // with event 1.
    bool hasEvents = false;
    for (const FloorPlan& floor : level.floors)
        for (const GroundPlan& ground : floor.grounds)
            hasEvents |= !ground.eventId.empty();

    std::string fog;
    for (std::size_t f = 0; f < level.floors.size(); ++f) {
        if (f > 0) fog += '|';
        fog += level.floors[f].fogBelow ? '1' : '0';
    }
    // The order of these cells must follow the name line in LevelTable, since the columns are
    // matched by position.
    return fmt::format(
        "{},{},{},{},{},{},{},{},{},{}", level.key, level.gameMode, level.background,
        level.floors.size(),
        FloorArray(level, [](const GroundPlan& g) { return std::to_string(EnumToInt(g.type)); }),
        FloorArray(level, [](const GroundPlan& g) { return std::to_string(g.rotationDegrees); }),
        hasEvents ? FloorArray(level, [](const GroundPlan& g) { return g.eventId; })
                  : std::string(),
        FloorArray(level, [](const GroundPlan& g) { return Ids(g.props); }),
        FloorArray(level, [](const GroundPlan& g) { return Ids(g.obstacles); }), fog);
}

std::string TableWriter::LevelTable(const std::vector<LevelPlan>& levels, std::uint32_t seed) {
    // The free-text line must not contain "story", because TableChecker reports a Level table
    // whose first cell there could pass for a story key.
    std::string text = fmt::format(
        "Levels written by voxa_level_gen from seed {}; rows may be edited by hand and are "
        "validated by voxa_table_check\n"
        "LevelID,GameMode,BgFileName,FloorAmount,GroundType,GroundRotation,EventID,"
        "PropPlacement,ObstaclePlacement,FogPlacement\n"
        "int,int,string,int,string,string,string,string,string,string\n",
        seed);
    for (const LevelPlan& level : levels)
        text += LevelRow(level) + "\n";
    return text;
}

std::string TableWriter::ObstacleTable() {
    std::string text =
        "Obstacles standing on ground slots; ObstacleType names the template\n"
        "ObstacleID,ObstacleType,Name,FileName,EffectType,IsMobile,SfxFileName\n"
        "int,int,string,string,int,bool,string\n";
    for (const auto& entry : EnumNameTable<ObstacleType>::entries) {
        const bool mobile = entry.value == ObstacleType::Obstacle_Thorn;
        // The id and the type are the same number, which is why Ids can write enum values straight
        // into level cells.
        text +=
            fmt::format("{},{},{},{},0,{},none\n", EnumToInt(entry.value), EnumToInt(entry.value),
                        ObjectName(entry.name), entry.name, mobile ? "true" : "false");
    }
    return text;
}

std::string TableWriter::PropTable() {
    std::string text =
        "Props standing on ground slots; PropType names the template\n"
        "PropID,PropType,Name,FileName,EffectType,SfxFileName\n"
        "int,int,string,string,int,string\n";
    for (const auto& entry : EnumNameTable<PropType>::entries)
        text += fmt::format("{},{},{},{},0,none\n", EnumToInt(entry.value), EnumToInt(entry.value),
                            ObjectName(entry.name), entry.name);
    return text;
}

}  // namespace voxa
