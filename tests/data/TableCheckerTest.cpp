#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameDataTables.h"
#include "tools/level_gen/TableWriter.h"
#include "tools/table_check/FloorGeometry.h"
#include "tools/table_check/TableChecker.h"

namespace voxa {
namespace {

const std::string kLevelHeader =
    "Fixture levels\n"
    "LevelID,GameMode,BgFileName,FloorAmount,GroundType,GroundRotation,EventID,PropPlacement,"
    "ObstaclePlacement,FogPlacement\n"
    "int,int,string,int,string,string,string,string,string,string\n";

// Two small numbered levels and a story level that break no rule.
const std::vector<std::string> kValidRows{
    "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,3;|3&3|,;1||,1|0|0",
    "2,0,gamepage_background2,3,3;3;3|5;5|12,0;120;240|0;180|0,,;;|;|,;;1|1-;|,0|0|0",
    "story_1,2,gamepage_background1,4,4;4|6|3;3|12,0;180|90|0;180|0,;|1|;|,;|4|;|,1;||5;|,0|0|0|0",
};

struct Fixture {
    std::vector<TableViolation> Check(const std::vector<std::string>& rows,
                                      TableCheckOptions options = Relaxed()) {
        std::string level = kLevelHeader;
        for (const std::string& row : rows)
            level += row + "\n";
        tables.LoadTable(reader, "Level", level);
        tables.LoadTable(reader, "Obstacle", TableWriter::ObstacleTable());
        tables.LoadTable(reader, "Prop", TableWriter::PropTable());
        return TableChecker(tables, options).Run();
    }

    static TableCheckOptions Relaxed() {
        TableCheckOptions options;
        options.minNumberedLevels = 2;
        options.sessionFirstLevelId = 1000;
        options.requireEveryKind = false;
        return options;
    }

    CSVReader reader;
    GameDataTables tables;
};

std::string Joined(const std::vector<TableViolation>& violations) {
    std::string text = "\n";
    for (const auto& v : violations)
        text += v.ToString() + "\n";
    return text;
}

TEST(TableCheckerTest, ValidTablesPass) {
    Fixture fixture;
    EXPECT_EQ(Joined(fixture.Check(kValidRows)), "\n");
}

TEST(TableCheckerTest, ReportsEachBrokenRuleWithRowAndFloor) {
    struct Case {
        std::size_t row;
        std::string replacement;
        std::string expected;  // the start of one violation line
    };
    const std::vector<Case> cases{
        {0, "1,0,gamepage_background1,3,4;4;4|6|12,0;120;240|90|0,,;;|;|,;;||,0|0|0",
         "Level row 1 floor 1: no gap of at least 30 degrees"},
        {0, "1,0,gamepage_background1,3,6;5|6|12,0;190|90|0,,;||,;||,0|0|0",
         "Level row 1 floor 1: no gap of at least 30 degrees for the ball to fall through (the "
         "widest is 20)"},
        {0, "1,0,gamepage_background1,3,4;4|6|12,0;100|90|0,,;||,;||,0|0|0",
         "Level row 1 floor 1: grounds 1 and 2 overlap"},
        {0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,;|3&3&3&3&3&3&3|,;||,0|0|0",
         "Level row 1 floor 2: ground 1 (ground_180, 6 slots) carries 7 props"},
        {0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,;||,1&2&3&4&2;||,0|0|0",
         "Level row 1 floor 1: ground 1 (ground_120, 4 slots) carries 5 obstacles"},
        {0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,;9||,;||,0|0|0",
         "Level row 1 floor 1: the Prop id '9' is not in the Prop table"},
        {0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,;PropID||,;||,0|0|0",
         "Level row 1 floor 1: the Prop id 'PropID' is not in the Prop table"},
        {0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,;||,1;2||,0|0|0",
         "Level row 1 floor 1: no safe place to land"},
        {0, "1,0,gamepage_background1,3,4;4|6|6,0;180|90|0,,;||,;||,0|0|0",
         "Level row 1 floor 3: the finish floor's ground 1 is ground_180"},
        {0, "1,0,gamepage_background1,3,4;4|12|12,0;180|90|0,,;||,;||,0|0|0",
         "Level row 1 floor 2: ground 1 is the finish platform"},
        {0, "1,0,gamepage_background1,4,4;4|6|12,0;180|90|0,,;||,;||,0|0|0",
         "Level row 1: GroundType lists 3 floors; FloorAmount is 4"},
        {0, "1,0,gamepage_background1,3,4;14|6|12,0;180|90|0,,;||,;||,0|0|0",
         "Level row 1 floor 1: ground 2 has the type '14', which is no GroundType value"},
        {0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,;||,;5||,0|0|0",
         "Level row 1 floor 1: Obstacle_Carpet_30_Story belongs to story levels only"},
        {0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,2;|;|,;||,;||,0|0|0",
         "Level row 1 floor 1: the event id '2' of ground 1 names no ground event"},
        {0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,;||,;||,yes|0|0",
         "Level row 1 floor 1: the fog entry 'yes' is neither"},
        {1, "3,0,gamepage_background2,3,3;3;3|5;5|12,0;120;240|0;180|0,,;;|;|,;;|;|,0|0|0",
         "Level: level 2 is missing"},
        {1, "2,0,gamepage_background1,3,3;3;3|5;5|12,0;120;240|0;180|0,,;;|;|,;;|;|,0|0|0",
         "Level row 2: uses the background of the level before"},
        {2, "story_1,2,gamepage_background1,4,4;4|6|3;3|12,0;180|90|0;180|0,,4;||;|,;||;|,0|0|0|0",
         "Level row story_1 floor 1: Prop_GirlBall stands on the top floor"},
        {2, "story_1,2,gamepage_background1,4,4;4|6|3;3|12,0;180|90|0;180|0,,;||;|,;||;|,0|0|0|0",
         "Level row story_1: a story level holds exactly one Prop_GirlBall; this one holds 0"},
        {2, "story_1,2,gamepage_background1,4,4;4|6|3;3|12,0;180|90|0;180|0,,;|4|;|,;|1|;|,0|0|0|0",
         "Level row story_1 floor 2: ground 1 carries Prop_GirlBall and an obstacle"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = kValidRows;
        rows[c.row] = c.replacement;
        Fixture fixture;
        const std::string report = Joined(fixture.Check(rows));
        EXPECT_NE(report.find("\n" + c.expected), std::string::npos)
            << "expected: " << c.expected << "\ngot:\n"
            << report;
    }
}

TEST(TableCheckerTest, ShippedRulesAskForEnoughLevelsFloorsAndKinds) {
    TableCheckOptions shipped;
    shipped.sessionFirstLevelId = 2;
    Fixture fixture;
    const std::string report = Joined(fixture.Check(kValidRows, shipped));
    for (const char* expected : {"Level: holds 2 numbered levels; at least 81 are needed",
                                 "Level row 2: has 3 floors; the endless mode cuts up to 20",
                                 "Level: no level places Prop_Capsule_Heart"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
    EXPECT_EQ(report.find("Level row 1: has 3 floors"), std::string::npos) << report;
}

TEST(TableCheckerTest, TableFormFaultsAreReported) {
    Fixture fixture;
    std::string level = kLevelHeader;
    for (const std::string& row : kValidRows)
        level += row + "\r\n";
    fixture.tables.LoadTable(fixture.reader, "Level", level);
    fixture.tables.LoadTable(fixture.reader, "Obstacle",
                             "o\nObstacleID,ObstacleType,Name,FileName,EffectType,Mobile,Sfx\n"
                             "int,int,string,string,int,bool,string\n"
                             "1,1,a,b,0,true,c\n2,9,a,b,0,true,c\n3,2,a\n");
    fixture.tables.LoadTable(fixture.reader, "Prop", TableWriter::PropTable());
    const std::string report = Joined(TableChecker(fixture.tables, Fixture::Relaxed()).Run());
    for (const char* expected :
         {"Level: 3 lines end in a carriage return", "Obstacle: column 6 is named 'Mobile'",
          "Obstacle row 2: Obstacle 9 is not a defined value",
          "Obstacle row 3: the row is too short for its record"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
}

}  // namespace
}  // namespace voxa

namespace voxa {
namespace {

TEST(FloorGeometryTest, GapsAndOverlapsFollowTheCircle) {
    struct Case {
        std::vector<GroundArc> arcs;
        double gap;
        std::size_t overlaps;
    };
    const std::vector<Case> cases{
        {{}, 360.0, 0},
        {{{350, 60}, {10, 20}}, 300.0, 1},    // the first arc wraps past 0 and covers the second
        {{{300, 120}, {60, 120}}, 120.0, 0},  // touching at 60 is no overlap
        {{{-30, 90}, {60, 30}}, 240.0, 0},
        {{{0, 30}, {0, 30}}, 330.0, 1},
        {{{0, 360}}, 0.0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(FloorGeometry::LargestGap(c.arcs), c.gap);
        EXPECT_EQ(FloorGeometry::Overlaps(c.arcs).size(), c.overlaps);
    }
    EXPECT_EQ(FloorGeometry::SlotCount(GroundType::ground_90), 3);
    EXPECT_EQ(FloorGeometry::SlotCount(GroundType::ground_End_Normal), 0);
}

}  // namespace
}  // namespace voxa
