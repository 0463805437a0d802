/*
 * Turns one Level row into floors of grounds, checking the cells on the way. Read cuts the columns
 * at '|' into floors, ReadFloor cuts a floor's cells at ';' into grounds, and ObjectNames cuts an
 * object cell at '&' into ids to look up. The pieces are views into the row's text, so the row
 * must outlive the read and any later use of eventID. A failure at any depth ends the read, and
 * Read then leaves no floors.
 */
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

// The pieces of `text` into `out`, whose storage is kept.
void SplitInto(std::string_view text, char separator, std::vector<std::string_view>& out) {
    out.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            // One piece more than there are separators comes out: "1;;2" gives "1", "" and "2",
            // and an empty text gives one empty piece, so blank entries keep their place.
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Table keys carry no dashes: the id "1-2" is looked up as "12".
void StripDashes(std::string_view id, std::string& stripped) {
    stripped.clear();
    for (char c : id)
        if (c != '-') stripped += c;
}

// Rows() includes the header lines, so an id spelled like a header's first column must not pass
// for data.
bool IsHeaderKey(const CsvTable& table, std::string_view key) {
    const auto& rows = table.Rows();
    for (std::size_t i = 0; i < std::min(rows.size(), CsvTable::kHeaderLines); ++i)
        if (!rows[i].empty() && rows[i].front() == key) return true;
    return false;
}

}  // namespace

GroundLayout& FloorLayout::AddGround() {
    // An earlier ground is reused while there is one, so each field is reset below. The reference
    // holds only until the next AddGround, which may move the elements.
    if (groundCount_ == grounds_.size()) grounds_.emplace_back();
    GroundLayout& ground = grounds_[groundCount_++];
    ground.templateName = {};
    ground.rotationY = 0.0f;
    ground.eventID = {};
    ground.props.clear();
    ground.obstacles.clear();
    return ground;
}

FloorLayout& LevelLayout::AddFloor() {
    if (floorCount_ == floors_.size()) floors_.emplace_back();
    FloorLayout& floor = floors_[floorCount_++];
    // Only the count goes back to zero: the old grounds stay, lists and all, for AddGround to hand
    // out again.
    floor.groundCount_ = 0;
    floor.fogBelow = false;
    return floor;
}

template <class Record, class Kind>
bool LevelLayout::ObjectNames(const GameDataTables& tables, std::string_view tableName,
                              std::string_view cell, std::vector<std::string_view>& names,
                              std::string& error) {
    // A ground without objects; cut by SplitInto, the empty cell would give one empty id and fail.
    if (cell.empty()) return true;
    const CsvTable* table = tables.Table(tableName);
    SplitInto(cell, '&', ids_);
    for (std::string_view id : ids_) {
        StripDashes(id, key_);
        const CsvRow* found = table && !key_.empty() ? table->Find(key_) : nullptr;
        // A missing table leaves found null, so the test stops before it dereferences table.
        if (!found || IsHeaderKey(*table, key_)) {
            error =
                fmt::format("the {} id \"{}\" is not in the {} table", tableName, id, tableName);
            return false;
        }
        // Building a record takes heap memory: each row's kind is looked up once.
        const auto known = std::find_if(knownKinds_.begin(), knownKinds_.end(),
                                        [&](const KnownKind& k) { return k.row == found; });
        if (known != knownKinds_.end()) {
            names.push_back(known->name);
            continue;
        }
        const DataLookup<Record> record = tables.Get<Record>(key_);
        std::optional<Kind> kind;
        if (record) {
            if constexpr (std::is_same_v<Record, Prop>)
                kind = EnumFromInt<Kind>(record->PropType);
            else
                kind = EnumFromInt<Kind>(record->ObstacleType);
        }
        if (!kind) {
            error = fmt::format("the {} row {} names no defined kind", tableName, key_);
            return false;
        }
        // The row's address is the cache key, so a table reloaded meanwhile could match a stale
        // entry. The names are static text, so they survive the growth of knownKinds_.
        knownKinds_.push_back({found, *EnumName(*kind)});
        names.push_back(knownKinds_.back().name);
    }
    return true;
}

bool LevelLayout::Read(const Level& row, const GameDataTables& tables, const Options& options,
                       LayoutError& error) {
    floorCount_ = 0;
    const int floorAmount = row.FloorAmount;
    if (floorAmount < 1) {
        error = {0, fmt::format("FloorAmount is {}; a level has at least one floor", floorAmount)};
        return false;
    }
    SplitInto(row.GroundType, '|', types_);
    SplitInto(row.GroundRotation, '|', rotations_);
    // EventID may be blank for the whole row. events_ then stays empty, which SplitInto never
    // leaves it, and ReadFloor takes that as no events.
    const bool hasEvents = !row.EventID.empty();
    events_.clear();
    if (hasEvents) SplitInto(row.EventID, '|', events_);
    SplitInto(row.PropPlacement, '|', props_);
    SplitInto(row.ObstaclePlacement, '|', obstacles_);
    SplitInto(row.FogPlacement, '|', fog_);
    const auto n = static_cast<std::size_t>(floorAmount);
    auto columnShort = [&](std::string_view column, const Pieces& pieces, std::size_t needed) {
        if (pieces.size() >= needed) return false;
        error = {0, fmt::format("{} lists {} floors; the level needs {}", column, pieces.size(),
                                needed)};
        return true;
    };
    // Fog belongs to the gaps between floors, so 4 floors need 3 flags but 4 entries in the other
    // columns. Surplus entries are ignored.
    if (columnShort("GroundType", types_, n) || columnShort("GroundRotation", rotations_, n) ||
        (hasEvents && columnShort("EventID", events_, n)) ||
        columnShort("PropPlacement", props_, n) ||
        columnShort("ObstaclePlacement", obstacles_, n) || columnShort("FogPlacement", fog_, n - 1))
        return false;

    // Floors are stored in the order asked for, so the first one held need not be the level's top
    // floor.
    order_.assign(options.floors.begin(), options.floors.end());
    if (order_.empty())
        for (int u = 0; u < floorAmount; ++u)
            order_.push_back(u);
    for (int u : order_)
        if (!ReadFloor(u, floorAmount, tables, options, error)) {
            // The floor that failed may already be counted, half filled, along with those before
            // it.
            floorCount_ = 0;
            return false;
        }
    return true;
}

bool LevelLayout::ReadFloor(int u, int floorAmount, const GameDataTables& tables,
                            const Options& options, LayoutError& error) {
    auto fail = [&](const std::string& message) {
        error = {u + 1, message};
        return false;
    };
    if (u < 0 || u >= floorAmount) return fail("no such floor in the level");
    const bool last = u == floorAmount - 1;
    const auto at = static_cast<std::size_t>(u);
    const bool hasEvents = !events_.empty();
    SplitInto(types_[at], ';', groundTypes_);
    SplitInto(rotations_[at], ';', groundRotations_);
    groundEvents_.clear();
    if (hasEvents) SplitInto(events_[at], ';', groundEvents_);
    SplitInto(props_[at], ';', groundProps_);
    SplitInto(obstacles_[at], ';', groundObstacles_);
    // GroundType sets the number of grounds; the other cells may list more, but not fewer.
    const std::size_t grounds = groundTypes_.size();
    auto groundsShort = [&](std::string_view column, const Pieces& pieces) {
        if (pieces.size() >= grounds) return false;
        error = {u + 1, fmt::format("{} lists {} grounds; GroundType lists {}", column,
                                    pieces.size(), grounds)};
        return true;
    };
    if (groundsShort("GroundRotation", groundRotations_) ||
        (hasEvents && groundsShort("EventID", groundEvents_)) ||
        groundsShort("PropPlacement", groundProps_) ||
        groundsShort("ObstaclePlacement", groundObstacles_))
        return false;

    FloorLayout& floor = AddFloor();
    for (std::size_t i = 0; i < grounds; ++i) {
        const auto value = CSVReader::ParseInt(groundTypes_[i]);
        const auto type = value ? EnumFromInt<::GroundType>(*value) : std::nullopt;
        if (!type)
            return fail(fmt::format("ground {} has the type \"{}\", which is no GroundType", i + 1,
                                    groundTypes_[i]));
        const auto rotation = CSVReader::ParseFloat(groundRotations_[i]);
        if (!rotation)
            return fail(fmt::format("the rotation \"{}\" of ground {} is not a number",
                                    groundRotations_[i], i + 1));
        GroundLayout& ground = floor.AddGround();
        // The finish name replaces a type that still had to parse, and the slot check below uses
        // the finish template.
        ground.templateName =
            options.storyFinish && last ? kStoryFinishGroundName : *EnumName(*type);
        ground.rotationY = *rotation;
        if (hasEvents) ground.eventID = groundEvents_[i];
        std::string objectError;
        if (!ObjectNames<Prop, PropType>(tables, "Prop", groundProps_[i], ground.props,
                                         objectError) ||
            !ObjectNames<Obstacle, ObstacleType>(tables, "Obstacle", groundObstacles_[i],
                                                 ground.obstacles, objectError))
            return fail(fmt::format("ground {}: {}", i + 1, objectError));
        if (options.slotCount) {
            const auto slots = options.slotCount(ground.templateName);
            if (!slots) return fail(fmt::format("there is no template {}", ground.templateName));
            // Props and obstacles are counted apart, as a slot may hold one of each: 3 slots take
            // 3 props and 3 obstacles, but not 4 props.
            const auto most = static_cast<std::size_t>(*slots);
            if (ground.props.size() > most || ground.obstacles.size() > most)
                return fail(fmt::format("ground {} ({}) has {} slots for {} props and {} obstacles",
                                        i + 1, ground.templateName, most, ground.props.size(),
                                        ground.obstacles.size()));
        }
    }
    // The last floor reads the flag of the gap above it again.
    const std::size_t fogIndex = last ? at - (at > 0 ? 1 : 0) : at;
    // With 4 floors, floors 0 to 2 read the flags 0 to 2, and floor 3 reads flag 2 again. A level
    // of one floor has no gap and gets no fog, even if a flag is given. Text other than "1" means
    // no fog and is not an error.
    floor.fogBelow = fogIndex < fog_.size() && fog_[fogIndex] == "1" && (!last || at > 0);
    return true;
}
