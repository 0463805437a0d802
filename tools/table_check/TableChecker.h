#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameDataTables.h"
#include "data/ObstacleType.h"
#include "data/PropType.h"

namespace voxa {

struct TableViolation {
    std::string table;
    std::string key;  // empty for the table as a whole
    int floor = 0;    // 1-based; 0 when the row as a whole is meant
    std::string message;

    // "Level row 17 floor 5: message"
    std::string ToString() const;
};

// Rules of the shipped content on top of what the builders need. The defaults follow the game's
// tuning defaults; small test tables relax them.
struct TableCheckOptions {
    // The last level-reached skin unlocks when level 81 is built.
    int minNumberedLevels = 81;
    int minStoryLevels = 1;
    // The endless mode cuts sessions of up to sessionMaxFloors floors from the levels from
    // sessionFirstLevelId on, never taking their finish floor.
    int sessionFirstLevelId = 5;
    int sessionMaxFloors = 20;
    double minGapDegrees = 30.0;
    bool requireEveryKind = true;
    // Numbered levels take their background from this list, each level another than the last;
    // empty accepts any name.
    std::vector<std::string> backgrounds{"gamepage_background1", "gamepage_background2",
                                         "gamepage_background3"};
};

// Validates the Level, Obstacle and Prop tables against what the level builder and the endless
// session generator rely on, and against the fairness rules of the content: every floor but
// the finish has a gap the ball falls through and a ground without obstacles to land on.
class TableChecker {
public:
    explicit TableChecker(const GameDataTables& tables, TableCheckOptions options = {});

    std::vector<TableViolation> Run();

private:
    struct FloorCells;

    // False when the table lacks its header lines, which leaves nothing else to check.
    bool CheckHeader(std::string_view tableName);
    void CheckObjectTable(GameDataType type);
    void CheckLevelKeys();
    void CheckLevelRow(const std::string& key, bool isStory);
    // Returns how many girl balls the floor holds.
    int CheckFloor(const std::string& key, bool isStory, int floor, bool isFinish,
                   const FloorCells& cells);
    // The kind of an object id as the builder finds it (every "-" removed); absent, with a
    // violation, when the id names no defined kind.
    template <class Kind, class Record>
    std::optional<Kind> ObjectKind(std::string_view tableName, std::string_view id,
                                   const std::string& key, int floor);
    void CheckCoverage();
    // Reports the cells of a row that do not read as their type (the key aside); false when there
    // was one, so that the row's values are not judged by their fallbacks.
    bool ReportUnreadable(std::string_view tableName, std::string_view key,
                          const std::vector<UnreadableCell>& cells);
    void Add(std::string_view table, std::string_view key, int floor, std::string message);

    const GameDataTables& tables_;
    TableCheckOptions options_;
    std::vector<TableViolation> violations_;
    std::set<ObstacleType> obstaclesUsed_;
    std::set<PropType> propsUsed_;
    std::vector<std::string> storyKeys_;
    std::map<int, std::string> numberedKeys_;
};

}  // namespace voxa
