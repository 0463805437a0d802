#include "level/LevelLayout.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/CSVReader.h"
#include "data/GameDataTables.h"
#include "data/GroundType.h"
#include "data/Level.h"
#include "data/Obstacle.h"
#include "data/ObstacleType.h"
#include "data/Prop.h"
#include "data/PropType.h"
#include "level/VOXA_TerrainManager.h"

namespace {

using Pieces = std::vector<std::string_view>;

Pieces Split(std::string_view text, char separator) {
    return VOXA_TerrainManager::SplitPieces(text, separator);
}

std::string StripDashes(std::string_view id) {
    std::string stripped;
    for (char c : id)
        if (c != '-') stripped += c;
    return stripped;
}

bool IsHeaderKey(const CsvTable& table, std::string_view key) {
    const auto& rows = table.Rows();
    for (std::size_t i = 0; i < std::min(rows.size(), CsvTable::kHeaderLines); ++i)
        if (!rows[i].empty() && rows[i].front() == key) return true;
    return false;
}

// The template names of the objects listed on one ground ("3&1-2"), or an error.
template <class Record, class Kind>
bool ObjectNames(const GameDataTables& tables, std::string_view tableName, std::string_view cell,
                 std::vector<std::string>& names, std::string& error) {
    if (cell.empty()) return true;
    const CsvTable* table = tables.Table(tableName);
    for (std::string_view id : Split(cell, '&')) {
        const std::string key = StripDashes(id);
        if (!table || key.empty() || !table->Contains(key) || IsHeaderKey(*table, key)) {
            error =
                fmt::format("the {} id \"{}\" is not in the {} table", tableName, id, tableName);
            return false;
        }
        const DataLookup<Record> record = tables.Get<Record>(key);
        std::optional<Kind> kind;
        if (record) {
            if constexpr (std::is_same_v<Record, Prop>)
                kind = EnumFromInt<Kind>(record->PropType);
            else
                kind = EnumFromInt<Kind>(record->ObstacleType);
        }
        if (!kind) {
            error = fmt::format("the {} row {} names no defined kind", tableName, key);
            return false;
        }
        names.emplace_back(*EnumName(*kind));
    }
    return true;
}

struct FloorCells {
    Pieces types, rotations, events, props, obstacles;
};

}  // namespace

std::optional<LevelLayout> LevelLayout::Read(const Level& row, const GameDataTables& tables,
                                             const Options& options, LayoutError& error) {
    const int floorAmount = row.FloorAmount;
    if (floorAmount < 1) {
        error = {0, fmt::format("FloorAmount is {}; a level has at least one floor", floorAmount)};
        return std::nullopt;
    }
    const Pieces types = Split(row.GroundType, '|');
    const Pieces rotations = Split(row.GroundRotation, '|');
    const bool hasEvents = !row.EventID.empty();
    const Pieces events = hasEvents ? Split(row.EventID, '|') : Pieces{};
    const Pieces props = Split(row.PropPlacement, '|');
    const Pieces obstacles = Split(row.ObstaclePlacement, '|');
    const Pieces fog = Split(row.FogPlacement, '|');
    const auto n = static_cast<std::size_t>(floorAmount);
    auto columnShort = [&](std::string_view column, const Pieces& pieces, std::size_t needed) {
        if (pieces.size() >= needed) return false;
        error = {0, fmt::format("{} lists {} floors; the level needs {}", column, pieces.size(),
                                needed)};
        return true;
    };
    if (columnShort("GroundType", types, n) || columnShort("GroundRotation", rotations, n) ||
        (hasEvents && columnShort("EventID", events, n)) ||
        columnShort("PropPlacement", props, n) || columnShort("ObstaclePlacement", obstacles, n) ||
        columnShort("FogPlacement", fog, n - 1))
        return std::nullopt;

    std::vector<int> order = options.floors;
    if (order.empty())
        for (int u = 0; u < floorAmount; ++u)
            order.push_back(u);

    LevelLayout layout;
    for (int u : order) {
        auto fail = [&](const std::string& message) {
            error = {u + 1, message};
            return std::nullopt;
        };
        if (u < 0 || u >= floorAmount) return fail("no such floor in the level");
        const bool last = u == floorAmount - 1;
        const auto at = static_cast<std::size_t>(u);
        const FloorCells cells{Split(types[at], ';'), Split(rotations[at], ';'),
                               hasEvents ? Split(events[at], ';') : Pieces{}, Split(props[at], ';'),
                               Split(obstacles[at], ';')};
        const std::size_t grounds = cells.types.size();
        auto groundsShort = [&](std::string_view column, const Pieces& pieces) {
            if (pieces.size() >= grounds) return false;
            error = {u + 1, fmt::format("{} lists {} grounds; GroundType lists {}", column,
                                        pieces.size(), grounds)};
            return true;
        };
        if (groundsShort("GroundRotation", cells.rotations) ||
            (hasEvents && groundsShort("EventID", cells.events)) ||
            groundsShort("PropPlacement", cells.props) ||
            groundsShort("ObstaclePlacement", cells.obstacles))
            return std::nullopt;

        FloorLayout floor;
        for (std::size_t i = 0; i < grounds; ++i) {
            const auto value = CSVReader::ParseInt(cells.types[i]);
            const auto type = value ? EnumFromInt<::GroundType>(*value) : std::nullopt;
            if (!type)
                return fail(fmt::format("ground {} has the type \"{}\", which is no GroundType",
                                        i + 1, cells.types[i]));
            const auto rotation = CSVReader::ParseFloat(cells.rotations[i]);
            if (!rotation)
                return fail(fmt::format("the rotation \"{}\" of ground {} is not a number",
                                        cells.rotations[i], i + 1));
            GroundLayout ground;
            ground.templateName = options.storyFinish && last ? std::string(kStoryFinishGroundName)
                                                              : std::string(*EnumName(*type));
            ground.rotationY = *rotation;
            if (hasEvents) ground.eventID = std::string(cells.events[i]);
            std::string objectError;
            if (!ObjectNames<Prop, PropType>(tables, "Prop", cells.props[i], ground.props,
                                             objectError) ||
                !ObjectNames<Obstacle, ObstacleType>(tables, "Obstacle", cells.obstacles[i],
                                                     ground.obstacles, objectError))
                return fail(fmt::format("ground {}: {}", i + 1, objectError));
            if (options.slotCount) {
                const auto slots = options.slotCount(ground.templateName);
                if (!slots) return fail("there is no template " + ground.templateName);
                const auto most = static_cast<std::size_t>(*slots);
                if (ground.props.size() > most || ground.obstacles.size() > most)
                    return fail(
                        fmt::format("ground {} ({}) has {} slots for {} props and {} "
                                    "obstacles",
                                    i + 1, ground.templateName, most, ground.props.size(),
                                    ground.obstacles.size()));
            }
            floor.grounds.push_back(std::move(ground));
        }
        // The last floor reads the flag of the gap above it again.
        const std::size_t fogIndex = last ? at - (at > 0 ? 1 : 0) : at;
        floor.fogBelow = fogIndex < fog.size() && fog[fogIndex] == "1" && (!last || at > 0);
        layout.floors.push_back(std::move(floor));
    }
    return layout;
}
