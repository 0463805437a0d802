/*
 * Checks loaded tables against the rules that level content must keep and gathers each breach as a
 * violation instead of stopping at the first. Run goes from coarse to fine: table headers, object
 * tables, level keys, then every level row, floor and ground. A stage that finds its input
 * unusable returns early, so later stages can index and dereference without testing again. While
 * floors are checked, the object kinds they name are collected for the coverage check at the end.
 */
#include "tools/table_check/TableChecker.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "data/CSVReader.h"
#include "data/EnumNames.h"
#include "data/GroundType.h"
#include "data/Level.h"
#include "data/Obstacle.h"
#include "data/Prop.h"
#include "data/RecordRegistry.h"
#include "level/VOXA_TerrainManager.h"
#include "tools/table_check/FloorGeometry.h"

namespace voxa {

namespace {

// Marks a column in the type line that belongs to no property of the record.
constexpr std::string_view kNotVar = "NOTVAR";
constexpr std::string_view kLevelTable = "Level";

// Ground events the global manager runs by name (its EventType); content may name only these.
constexpr std::array<std::pair<int, std::string_view>, 1> kGroundEvents{{{1, "DisableInvincible"}}};

// Cells are split exactly as the level builder splits them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    return VOXA_TerrainManager::SplitPieces(text, separator);
}

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The builder looks numbered levels up by the decimal text of their number, so "07" or " 7"
// could never be reached.
bool IsLevelNumber(std::string_view key) {
    // The ParseInt test comes last, and CheckLevelKeys and CheckLevelRow rely on it when they
    // dereference the parsed number of such a key.
    return IsDigits(key) && key.front() != '0' && CSVReader::ParseInt(key).has_value();
}

// Lets a level cell write an id with dashes: "-12" and "12-" both look up "12". An id of dashes
// alone becomes empty, which ObjectKind refuses.
std::string StripDashes(std::string_view id) {
    std::string stripped;
    for (char c : id)
        if (c != '-') stripped += c;
    return stripped;
}

// Quotes the text so that empty cells and blanks show in a message, and spells out a carriage
// return, which would otherwise garble the console line.
std::string Shown(std::string_view text) {
    std::string shown;
    for (char c : text) {
        if (c == '\r')
            shown += "\\r";
        else
            shown += c;
    }
    return "'" + shown + "'";
}

// Tells whether a key is just the first cell of a header line, such as "ObstacleID" or "int", and
// so names no object.
bool IsHeaderKey(const CsvTable& table, std::string_view key) {
    const auto& rows = table.Rows();
    for (std::size_t i = 0; i < std::min(rows.size(), CsvTable::kHeaderLines); ++i)
        if (rows[i].front() == key) return true;
    return false;
}

// The two overloads give ObjectKind one way to read the kind from either record type.
std::int32_t KindValue(const Obstacle& record) {
    return record.ObstacleType;
}
std::int32_t KindValue(const Prop& record) {
    return record.PropType;
}

bool IsStoryOnly(ObstacleType kind) {
    return kind == ObstacleType::Obstacle_Carpet_30_Story ||
           kind == ObstacleType::Obstacle_baffle_02_Story;
}
bool IsStoryOnly(PropType kind) {
    return kind == PropType::Prop_GirlBall;
}

// A type that did not parse is named in words. A present type must be a defined enum value, as the
// result of EnumFromInt is.
std::string GroundName(const std::optional<GroundType>& type) {
    return type ? std::string(*EnumName(*type)) : std::string("an unknown ground");
}

}  // namespace

// An empty key marks a violation of the whole table and floor 0 one of the whole row. Key "7" with
// floor 3 in the Level table gives "Level row 7 floor 3: " before the message.
std::string TableViolation::ToString() const {
    std::string text = table;
    if (!key.empty()) text += " row " + key;
    if (floor > 0) text += " floor " + std::to_string(floor);
    return text + ": " + message;
}

// The cells of one floor, as views into the level record that CheckLevelRow holds, so they must
// not outlive that call. A missing events value means the level has no events at all; a missing
// fog value means the fog list stops before this floor.
struct TableChecker::FloorCells {
    std::string_view groundTypes;
    std::string_view rotations;
    std::string_view props;
    std::string_view obstacles;
    std::optional<std::string_view> events;
    std::optional<std::string_view> fog;
};

TableChecker::TableChecker(const GameDataTables& tables, TableCheckOptions options)
    : tables_(tables), options_(std::move(options)) {}

// Clearing the collected state first lets one checker run repeatedly without mixing results.
std::vector<TableViolation> TableChecker::Run() {
    violations_.clear();
    obstaclesUsed_.clear();
    propsUsed_.clear();
    storyKeys_.clear();
    numberedKeys_.clear();

    bool complete = true;
    for (std::string_view name : GameDataTables::csvFileNames) {
        if (!tables_.Table(name)) {
            Add(name, "", 0, "the table is not loaded");
            complete = false;
            continue;
        }
        // CheckHeader runs even after an earlier table failed, so one run reports the header
        // problems of all loaded tables.
        complete &= CheckHeader(name);
    }
    // The checks below dereference each table and skip its three header lines, so they need every
    // table loaded and long enough. A wrong column name alone does not stop the run.
    if (!complete) return violations_;

    CheckObjectTable(GameDataType::Obstacle);
    CheckObjectTable(GameDataType::Prop);
    CheckLevelKeys();

    // Numbered levels must be visited in ascending order for this comparison of neighbours. A row
    // that cannot be read is passed over, so the next one is compared with the last readable
    // background.
    std::optional<std::string> previousBackground;
    for (const auto& [number, key] : numberedKeys_) {
        CheckLevelRow(key, false);
        const auto level = tables_.Get<Level>(key);
        if (!level || options_.backgrounds.empty()) continue;
        if (previousBackground == level->BgFileName)
            Add(kLevelTable, key, 0,
                fmt::format("uses the background of the level before ({}); consecutive levels "
                            "alternate backgrounds",
                            level->BgFileName));
        previousBackground = level->BgFileName;
    }
    for (const std::string& key : storyKeys_)
        CheckLevelRow(key, true);
    // Must come last, because the sets of used kinds are filled while the floors are checked.
    CheckCoverage();
    return violations_;
}

// Returns false when a cell other than the key did not parse. Callers then leave the row alone, as
// checks on a value that was never read would only add misleading messages.
bool TableChecker::ReportUnreadable(std::string_view tableName, std::string_view key,
                                    const std::vector<UnreadableCell>& cells) {
    bool readable = true;
    for (const UnreadableCell& cell : cells) {
        // Keys have rules of their own.
        if (cell.column == 0) continue;
        Add(tableName, key, 0,
            fmt::format("column {} ({}) reads {}, which is no {}", cell.column + 1, cell.property,
                        Shown(cell.text), cell.typeKeyword));
        readable = false;
    }
    return readable;
}

void TableChecker::Add(std::string_view table, std::string_view key, int floor,
                       std::string message) {
    violations_.push_back({std::string(table), std::string(key), floor, std::move(message)});
}

// Returns false only for a table without its three header lines. Other mismatches are reported and
// the checks go on.
bool TableChecker::CheckHeader(std::string_view tableName) {
    const CsvTable& table = *tables_.Table(tableName);
    // Each name in csvFileNames needs a registered record type, as the pointer is dereferenced
    // below.
    const RecordType* type = RecordRegistry::Find(tableName);
    if (table.Size() < CsvTable::kHeaderLines) {
        Add(tableName, "", 0,
            fmt::format("has {} lines; it needs a free-text line, a name line and a type line",
                        table.Size()));
        return false;
    }
    const auto& rows = table.Rows();
    const CsvRow& names = rows[1];
    const CsvRow& types = rows[2];
    // CheckLevelKeys uses the same "story" search to tell story keys from numbers, so the free
    // text must not match it.
    if (tableName == kLevelTable && rows[0].front().find("story") != std::string::npos)
        Add(tableName, "", 0,
            "the free-text line's first cell contains \"story\", so it would be taken for a story "
            "level");

    // Maps the record's properties to columns by counting only the columns in use. With the types
    // int, NOTVAR, string the second property belongs to the third column.
    std::vector<std::size_t> propertyColumns;
    for (std::size_t c = 0; c < types.size(); ++c)
        if (types[c] != kNotVar) propertyColumns.push_back(c);
    if (propertyColumns.size() != type->properties.size())
        Add(tableName, "", 0,
            fmt::format("the type line lists {} properties; the record has {}",
                        propertyColumns.size(), type->properties.size()));
    // Stops at the shorter list, so a table with a missing or extra property still has the rest
    // compared.
    for (std::size_t i = 0; i < std::min(propertyColumns.size(), type->properties.size()); ++i) {
        const std::size_t column = propertyColumns[i];
        const PropertySetter& property = type->properties[i];
        // A name line shorter than the type line reads as an empty name here, which is then
        // reported as a mismatch.
        const std::string_view name =
            column < names.size() ? std::string_view(names[column]) : std::string_view();
        if (name != property.name)
            Add(tableName, "", 0,
                fmt::format("column {} is named {}; the record's property {} is {}", column + 1,
                            Shown(name), i + 1, property.name));
        if (types[column] != property.typeKeyword)
            Add(tableName, "", 0,
                fmt::format("column {} ({}) has the type {}; it should be {}", column + 1,
                            property.name, Shown(types[column]), property.typeKeyword));
    }

    // The reader skips a column where the row itself reads NOTVAR, so rows and type line must
    // agree on it.
    // A short name or type line is reported above; rows are measured against the longer one.
    const std::size_t headerCells = std::max(names.size(), types.size());
    std::size_t carriageReturns = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        // Counted before header lines are skipped, so they are included in the total. The reports
        // on single rows start only after that.
        if (!row.back().empty() && row.back().back() == '\r') ++carriageReturns;
        if (r < CsvTable::kHeaderLines) continue;
        if (row.size() > headerCells)
            Add(tableName, row.front(), 0,
                fmt::format("the row has {} cells, the header {}; a stray comma moves the cells "
                            "after it",
                            row.size(), headerCells));
        for (std::size_t c = 0; c < std::min(row.size(), types.size()); ++c) {
            if ((row[c] == kNotVar) != (types[c] == kNotVar)) {
                Add(tableName, row.front(), 0,
                    fmt::format("column {} reads {} where the type line says {}", c + 1,
                                Shown(row[c]), Shown(types[c])));
                // One report a row is enough, since a shifted row would disagree in several
                // columns for the same reason.
                break;
            }
        }
    }
    // Reported once with a count, because a file saved with CRLF ends has the fault on practically
    // every line.
    if (carriageReturns > 0)
        Add(tableName, "", 0,
            fmt::format("{} lines end in a carriage return (CRLF line ends); their last cell keeps "
                        "it, so a fog flag \"1\" no longer matches",
                        carriageReturns));
    return true;
}

// Meant for the Obstacle and Prop tables only: whatever is not Obstacle is looked up as a Prop.
void TableChecker::CheckObjectTable(GameDataType type) {
    const std::string_view tableName = *EnumName(type);
    const CsvTable& table = *tables_.Table(tableName);
    const auto& rows = table.Rows();
    for (std::size_t r = CsvTable::kHeaderLines; r < rows.size(); ++r) {
        const std::string& key = rows[r].front();
        if (!IsDigits(key))
            Add(tableName, key, 0, "the id is not made of digits, so no level cell can name it");
        // Keeps apart three outcomes: no kind means that the lookup gave no record, a kind that is
        // not known means a number outside the enum, and an unreadable cell has already been
        // reported.
        std::optional<std::int32_t> kind;
        bool known = false;
        bool readable = true;
        if (type == GameDataType::Obstacle) {
            if (const auto record = tables_.Get<Obstacle>(key)) {
                readable = ReportUnreadable(tableName, key, record.unreadable);
                kind = record->ObstacleType;
                known = EnumFromInt<ObstacleType>(*kind).has_value();
            }
        } else if (const auto record = tables_.Get<Prop>(key)) {
            readable = ReportUnreadable(tableName, key, record.unreadable);
            kind = record->PropType;
            known = EnumFromInt<PropType>(*kind).has_value();
        }
        if (!readable) continue;
        if (!kind)
            Add(tableName, key, 0, "the row is too short for its record");
        else if (!known)
            Add(tableName, key, 0, fmt::format("{} {} is not a defined value", tableName, *kind));
    }
}

// Sorts the row keys into story and numbered ones, which Run then walks, and checks that the
// numbers have no hole. Keys of neither sort are reported, and their rows are not checked further.
void TableChecker::CheckLevelKeys() {
    const CsvTable& table = *tables_.Table(kLevelTable);
    const auto& rows = table.Rows();
    for (std::size_t r = CsvTable::kHeaderLines; r < rows.size(); ++r) {
        const std::string& key = rows[r].front();
        // Tested first, so a key with "story" anywhere in it counts as a story level whatever
        // digits it holds.
        if (key.find("story") != std::string::npos)
            storyKeys_.push_back(key);
        else if (IsLevelNumber(key))
            numberedKeys_.emplace(*CSVReader::ParseInt(key), key);
        else
            Add(kLevelTable, key, 0,
                "the key is neither a level number (1, 2, ...) nor a story key (one containing "
                "\"story\")");
    }

    // Walks the numbers upwards, holding the one that should come next. For 1, 2, 5 it expects 3
    // when it meets 5, reports levels 3 to 4 as one hole and goes on with 6.
    int expected = 1;
    for (const auto& [number, key] : numberedKeys_) {
        if (number > expected)
            Add(kLevelTable, "", 0,
                number - 1 == expected
                    ? fmt::format("level {} is missing; numbered levels run from 1 without a hole",
                                  expected)
                    : fmt::format("levels {} to {} are missing; numbered levels run from 1 without "
                                  "a hole",
                                  expected, number - 1));
        expected = number + 1;
    }
    // A table that ends too early has no hole, so only this count catches it.
    if (static_cast<int>(numberedKeys_.size()) < options_.minNumberedLevels)
        Add(kLevelTable, "", 0,
            fmt::format("holds {} numbered levels; at least {} are needed", numberedKeys_.size(),
                        options_.minNumberedLevels));
    if (static_cast<int>(storyKeys_.size()) < options_.minStoryLevels)
        Add(kLevelTable, "", 0,
            fmt::format("holds {} story levels; at least {} are needed", storyKeys_.size(),
                        options_.minStoryLevels));
}

// Checks one level from the outside in: can it be read, has it enough floors, do its columns agree
// on their number. Only then are the floors looked at one by one.
void TableChecker::CheckLevelRow(const std::string& key, bool isStory) {
    const DataLookup<Level> level = tables_.Get<Level>(key);
    if (!level) {
        Add(kLevelTable, key, 0,
            fmt::format("the row cannot be read: {}", DescribeLookupError(level.error)));
        return;
    }
    if (!ReportUnreadable(kLevelTable, key, level.unreadable)) return;
    const int floors = level->FloorAmount;
    // A story needs a top floor, a floor for the girl and the finish; another level needs one
    // floor and the finish.
    const int minimum = isStory ? 3 : 2;
    if (floors < minimum) {
        Add(kLevelTable, key, 0,
            fmt::format("FloorAmount {}: a {} needs at least {} floors, the finish included",
                        floors, isStory ? "story level" : "level", minimum));
        return;
    }
    // The extra floor is the finish, which the endless mode does not take: with a session maximum
    // of 20 a level needs 21. Keys of numbered levels have passed IsLevelNumber, so the parse has
    // a value.
    if (!isStory && *CSVReader::ParseInt(key) >= options_.sessionFirstLevelId &&
        floors < options_.sessionMaxFloors + 1)
        Add(kLevelTable, key, 0,
            fmt::format("has {} floors; the endless mode cuts up to {} floors from every level "
                        "from {} on and needs at least {}",
                        floors, options_.sessionMaxFloors, options_.sessionFirstLevelId,
                        options_.sessionMaxFloors + 1));
    // An empty list of backgrounds turns this check off, as it does the comparison of neighbours
    // in Run.
    if (!options_.backgrounds.empty() &&
        std::find(options_.backgrounds.begin(), options_.backgrounds.end(), level->BgFileName) ==
            options_.backgrounds.end())
        Add(kLevelTable, key, 0,
            fmt::format("the background {} is not one of the game's backgrounds",
                        Shown(level->BgFileName)));

    const auto groundTypes = Split(level->GroundType, '|');
    const auto rotations = Split(level->GroundRotation, '|');
    const auto props = Split(level->PropPlacement, '|');
    const auto obstacles = Split(level->ObstaclePlacement, '|');
    const auto fog = Split(level->FogPlacement, '|');
    // An empty EventID cell means no events and is left unset, so it is not held against the floor
    // count.
    std::optional<std::vector<std::string_view>> events;
    if (!level->EventID.empty()) events = Split(level->EventID, '|');

    bool consistent = true;
    // Clears the consistent flag when a column does not list exactly FloorAmount floors. All
    // columns are still counted, so their mismatches appear in one run.
    auto countFloors = [&](std::string_view column, std::size_t count) {
        if (count == static_cast<std::size_t>(floors)) return;
        Add(kLevelTable, key, 0,
            fmt::format("{} lists {} floors; FloorAmount is {}", column, count, floors));
        consistent = false;
    };
    countFloors("GroundType", groundTypes.size());
    countFloors("GroundRotation", rotations.size());
    countFloors("PropPlacement", props.size());
    countFloors("ObstaclePlacement", obstacles.size());
    if (events) countFloors("EventID", events->size());
    // The entry for the finish floor may be left out: 20 floors accept 19 or 20 entries. With 18
    // the floor checks are skipped, while 21 is only reported, as surplus entries are never
    // indexed.
    if (fog.size() + 1 < static_cast<std::size_t>(floors)) {
        Add(kLevelTable, key, 0,
            fmt::format("FogPlacement lists {} floors; the builder reads at least {}", fog.size(),
                        floors - 1));
        consistent = false;
    } else if (fog.size() > static_cast<std::size_t>(floors)) {
        Add(kLevelTable, key, 0,
            fmt::format("FogPlacement lists {} floors; FloorAmount is {}", fog.size(), floors));
    }
    // The loop below indexes each column by floor, so a column that is too short would be read
    // past its end.
    if (!consistent) return;

    int girls = 0;
    for (int u = 0; u < floors; ++u) {
        FloorCells cells{groundTypes[u], rotations[u], props[u],
                         obstacles[u],   std::nullopt, std::nullopt};
        if (events) cells.events = (*events)[u];
        if (static_cast<std::size_t>(u) < fog.size()) cells.fog = fog[u];
        // Floors are numbered from 1 in messages, as 0 stands for no floor. The result is the
        // number of girls on this floor.
        girls += CheckFloor(key, isStory, u + 1, u == floors - 1, cells);
    }
    // In other levels CheckFloor reports each girl itself, so the total matters only for stories.
    if (isStory && girls != 1)
        Add(kLevelTable, key, 0,
            fmt::format("a story level holds exactly one Prop_GirlBall; this one holds {}", girls));
}

// Checks one floor ground by ground, then its shape as a whole, and returns how many girls it
// holds. The number of grounds comes from GroundType; other columns may be shorter, so each is
// tested against its own size before it is read.
int TableChecker::CheckFloor(const std::string& key, bool isStory, int floor, bool isFinish,
                             const FloorCells& cells) {
    const auto typeTexts = Split(cells.groundTypes, ';');
    const std::size_t grounds = typeTexts.size();
    std::vector<std::optional<GroundType>> types;
    for (std::size_t i = 0; i < grounds; ++i) {
        const auto value = CSVReader::ParseInt(typeTexts[i]);
        std::optional<GroundType> type = value ? EnumFromInt<GroundType>(*value) : std::nullopt;
        if (!type)
            Add(kLevelTable, key, floor,
                fmt::format("ground {} has the type {}, which is no GroundType value", i + 1,
                            Shown(typeTexts[i])));
        // An unknown type is kept as an empty entry, so that indexes still match the other
        // columns.
        types.push_back(type);
    }

    const auto rotations = Split(cells.rotations, ';');
    const auto props = Split(cells.props, ';');
    const auto obstacles = Split(cells.obstacles, ';');
    std::vector<std::string_view> events;
    if (cells.events) events = Split(*cells.events, ';');
    auto countGrounds = [&](std::string_view column, std::size_t count) {
        if (count != grounds)
            Add(kLevelTable, key, floor,
                fmt::format("{} lists {} grounds; GroundType lists {}", column, count, grounds));
    };
    countGrounds("GroundRotation", rotations.size());
    countGrounds("PropPlacement", props.size());
    countGrounds("ObstaclePlacement", obstacles.size());
    if (cells.events) countGrounds("EventID", events.size());
    // An empty fog entry passes without a message.
    if (cells.fog && !cells.fog->empty() && *cells.fog != "0" && *cells.fog != "1")
        Add(kLevelTable, key, floor,
            fmt::format("the fog entry {} is neither \"1\" nor \"0\", so no fog is made",
                        Shown(*cells.fog)));

    // Holds only grounds whose type and rotation are both known, so arcGrounds keeps the way back
    // to the ground. If the second of three grounds is unreadable, arcs 0 and 1 are grounds 1 and
    // 3 in messages.
    std::vector<GroundArc> arcs;
    std::vector<std::size_t> arcGrounds;
    bool shapeKnown = true;
    bool safeGround = false;
    int girls = 0;
    for (std::size_t i = 0; i < grounds; ++i) {
        const std::optional<GroundType>& type = types[i];
        const int slots = type ? FloorGeometry::SlotCount(*type) : 0;
        if (type && isFinish && *type != GroundType::ground_End_Normal)
            Add(kLevelTable, key, floor,
                fmt::format("the finish floor's ground {} is {}; the finish holds only "
                            "ground_End_Normal",
                            i + 1, GroundName(type)));
        if (type && !isFinish && *type == GroundType::ground_End_Normal)
            Add(kLevelTable, key, floor,
                fmt::format("ground {} is the finish platform ground_End_Normal, which belongs on "
                            "the last floor only",
                            i + 1));

        std::optional<float> rotation;
        if (i < rotations.size()) {
            rotation = CSVReader::ParseFloat(rotations[i]);
            if (!rotation)
                Add(kLevelTable, key, floor,
                    fmt::format("the rotation {} of ground {} is not a number", Shown(rotations[i]),
                                i + 1));
        }
        // A type without an arc is treated like an unreadable one: the shape of the floor then
        // counts as unknown.
        const auto degrees = type ? GroundArcDegrees(*type) : std::nullopt;
        if (degrees && rotation) {
            arcs.push_back({*rotation, static_cast<double>(*degrees)});
            arcGrounds.push_back(i);
        } else {
            shapeKnown = false;
        }

        bool girlHere = false;
        if (i < props.size() && !props[i].empty()) {
            const auto ids = Split(props[i], '&');
            if (type && static_cast<int>(ids.size()) > slots)
                Add(kLevelTable, key, floor,
                    fmt::format("ground {} ({}, {} slots) carries {} props; the builder places at "
                                "most {}",
                                i + 1, GroundName(type), slots, ids.size(), slots));
            for (std::string_view id : ids) {
                const auto kind = ObjectKind<PropType, Prop>("Prop", id, key, floor);
                // ObjectKind has already reported an unknown id, so it is only skipped here. The
                // same holds for obstacles below.
                if (!kind) continue;
                propsUsed_.insert(*kind);
                if (!isStory && IsStoryOnly(*kind))
                    Add(kLevelTable, key, floor, "Prop_GirlBall belongs to story levels only");
                if (*kind == PropType::Prop_GirlBall) {
                    ++girls;
                    girlHere = true;
                }
            }
        }
        std::size_t obstacleCount = 0;
        if (i < obstacles.size() && !obstacles[i].empty()) {
            const auto ids = Split(obstacles[i], '&');
            // Counts the listed ids, even those that turn out to be unknown, so a ground with a
            // mistyped obstacle is not taken for a safe one.
            obstacleCount = ids.size();
            if (type && static_cast<int>(ids.size()) > slots)
                Add(kLevelTable, key, floor,
                    fmt::format("ground {} ({}, {} slots) carries {} obstacles; the builder "
                                "places at most {}",
                                i + 1, GroundName(type), slots, ids.size(), slots));
            for (std::string_view id : ids) {
                const auto kind = ObjectKind<ObstacleType, Obstacle>("Obstacle", id, key, floor);
                if (!kind) continue;
                obstaclesUsed_.insert(*kind);
                if (!isStory && IsStoryOnly(*kind))
                    Add(kLevelTable, key, floor,
                        fmt::format("{} belongs to story levels only", *EnumName(*kind)));
            }
        }
        if (obstacleCount == 0) safeGround = true;
        if (girlHere && obstacleCount > 0)
            Add(kLevelTable, key, floor,
                fmt::format("ground {} carries Prop_GirlBall and an obstacle; the girl stands on "
                            "safe ground",
                            i + 1));

        // Only the numbers in kGroundEvents pass, at present just 1. An empty entry means that the
        // ground has no event.
        if (i < events.size() && !events[i].empty()) {
            const auto value = CSVReader::ParseInt(events[i]);
            const bool known =
                value && std::any_of(kGroundEvents.begin(), kGroundEvents.end(),
                                     [&](const auto& event) { return event.first == *value; });
            if (!known)
                Add(kLevelTable, key, floor,
                    fmt::format("the event id {} of ground {} names no ground event",
                                Shown(events[i]), i + 1));
        }
    }

    if (girls > 0 && (floor == 1 || isFinish))
        Add(kLevelTable, key, floor,
            fmt::format("Prop_GirlBall stands on the {} floor; she waits between the top and the "
                        "finish",
                        isFinish ? "finish" : "top"));
    // The finish needs neither a gap to fall through nor an obstacle-free ground, so the checks of
    // shape and safety end here.
    if (isFinish) return girls;

    // Runs even when some ground is unknown, because an overlap of two known arcs is wrong
    // whatever the others are.
    for (const auto& [a, b] : FloorGeometry::Overlaps(arcs))
        Add(kLevelTable, key, floor,
            fmt::format("grounds {} and {} overlap ({} at {} and {} at {})", arcGrounds[a] + 1,
                        arcGrounds[b] + 1, GroundName(types[arcGrounds[a]]), arcs[a].startDegrees,
                        GroundName(types[arcGrounds[b]]), arcs[b].startDegrees));
    // An unknown ground would make the gap look wider than it is, so the gap is measured only when
    // all arcs are known.
    if (shapeKnown) {
        const double gap = FloorGeometry::LargestGap(arcs);
        // The tolerance is in the level's favour: with a minimum of 30, a gap of 29.9995 still
        // passes.
        if (gap + FloorGeometry::kToleranceDegrees < options_.minGapDegrees)
            Add(kLevelTable, key, floor,
                fmt::format("no gap of at least {} degrees for the ball to fall through (the "
                            "widest is {})",
                            options_.minGapDegrees, gap));
    }
    if (!safeGround)
        Add(kLevelTable, key, floor, "no safe place to land: every ground carries an obstacle");
    return girls;
}

// Resolves an id from a level cell to its kind by way of the object table. It returns nothing for
// an id that names no object row, which it reports, and for a row without a defined kind, which it
// leaves to CheckObjectTable so that the mistake is not repeated for each use.
template <class Kind, class Record>
std::optional<Kind> TableChecker::ObjectKind(std::string_view tableName, std::string_view id,
                                             const std::string& key, int floor) {
    const std::string lookup = StripDashes(id);
    const CsvTable* table = tables_.Table(tableName);
    // Contains also finds the first cells of the header lines, so these are ruled out separately.
    if (lookup.empty() || !table->Contains(lookup) || IsHeaderKey(*table, lookup)) {
        Add(kLevelTable, key, floor,
            fmt::format("the {} id {} is not in the {} table", tableName, Shown(id), tableName));
        return std::nullopt;
    }
    // A row that does not read as a defined kind is reported by the object table's own check.
    const DataLookup<Record> record = tables_.Get<Record>(lookup);
    return record ? EnumFromInt<Kind>(KindValue(*record)) : std::nullopt;
}

// Compares the kinds met in CheckFloor with the full enum tables. Story-only kinds are included,
// so with requireEveryKind set the content needs story levels that use them.
void TableChecker::CheckCoverage() {
    if (!options_.requireEveryKind) return;
    for (const auto& entry : EnumNameTable<ObstacleType>::entries)
        if (!obstaclesUsed_.contains(entry.value))
            Add(kLevelTable, "", 0, fmt::format("no level places {}", entry.name));
    for (const auto& entry : EnumNameTable<PropType>::entries)
        if (!propsUsed_.contains(entry.value))
            Add(kLevelTable, "", 0, fmt::format("no level places {}", entry.name));
}

}  // namespace voxa
