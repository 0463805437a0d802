/*
 * Feeds small table texts to TableChecker and compares its report, line by line, with the expected
 * one. A TableTexts value holds the three texts; Check loads those present, runs the checker and
 * turns the violations into lines; ExpectExactly then pairs expected starts with reported lines
 * and fails if either side has some left over. The broken cases mostly change one place in a valid
 * fixture, which shows that a fault brings its own lines and no others. The circle arithmetic
 * behind gaps and overlaps is tested by itself at the end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/GameDataTables.h"
#include "tools/level_gen/TableWriter.h"
#include "tools/table_check/FloorGeometry.h"
#include "tools/table_check/TableChecker.h"

namespace voxa {
namespace {

// Free text, column names and column types, each line closed by a newline so that rows can follow
// directly. The header cases repeat these ten columns and alter one place, so a change here has to
// be made there too.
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

// The three table texts a check reads; by default the valid fixture. An absent text leaves its
// table unloaded.
struct TableTexts {
    // The level text has no default, so leaving it out of the braces means no level table. The
    // obstacle and prop texts may be left out and then come from TableWriter; passing std::nullopt
    // keeps one of them unloaded.
    std::optional<std::string> level;
    std::optional<std::string> obstacle = TableWriter::ObstacleTable();
    std::optional<std::string> prop = TableWriter::PropTable();
};

// In a row, | parts the floors, ; the grounds of a floor and & the objects on a ground. The prop
// cell "3;|3&3|" of level 1 puts one prop on the first of two grounds, two props on the single
// ground of the next floor and nothing on the finish.
std::string LevelTable(const std::vector<std::string>& rows,
                       const std::string& header = kLevelHeader) {
    std::string text = header;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

// The valid levels with one row replaced (or, at rows.size(), one row added).
TableTexts WithRow(std::size_t index, const std::string& row) {
    // Works on a copy, so one case cannot spoil the rows of the next. Index 0 is level 1, 1 is
    // level 2 and 2 is story_1; 3 adds a fourth row behind them, as the cases about malformed
    // level keys do.
    std::vector<std::string> rows = kValidRows;
    if (index < rows.size())
        rows[index] = row;
    else
        rows.push_back(row);
    return {LevelTable(rows)};
}

// The rows stay valid, so what is reported comes from the header alone.
TableTexts WithLevelHeader(const std::string& header) {
    return {LevelTable(kValidRows, header)};
}

// The generated object table with one text replaced.
std::string Edited(std::string text, const std::string& from, const std::string& to) {
    // Only the first match is replaced. The search text must agree with TableWriter's output to
    // the letter; when it does not, the expectation fails and the text comes back unedited, so the
    // case then also misses its violation.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The fixture is far too small for the shipped options, which ask for 81 numbered levels. Two are
// enough here, the session's rule on floor numbers starts at id 1000, beyond the fixture's ids,
// and kinds that no level places are not reported. Without these changes the same extra lines
// would turn up in case after case.
TableCheckOptions Relaxed() {
    TableCheckOptions options;
    options.minNumberedLevels = 2;
    options.sessionFirstLevelId = 1000;
    options.requireEveryKind = false;
    return options;
}

// Each call has its own reader and tables, so nothing carries over between cases. The result of
// LoadTable is not looked at: an absent or malformed table is for TableChecker to report, as in
// "Prop: the table is not loaded".
std::vector<std::string> Check(const TableTexts& texts, TableCheckOptions options = Relaxed()) {
    CSVReader reader;
    GameDataTables tables;
    if (texts.level) tables.LoadTable(reader, "Level", *texts.level);
    if (texts.obstacle) tables.LoadTable(reader, "Obstacle", *texts.obstacle);
    if (texts.prop) tables.LoadTable(reader, "Prop", *texts.prop);
    std::vector<std::string> lines;
    for (const TableViolation& violation : TableChecker(tables, options).Run())
        lines.push_back(violation.ToString());
    return lines;
}

// The leading newline and the indent set each list apart in the failure message of ExpectExactly;
// an empty list is a bare newline.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text = "\n";
    for (const std::string& line : lines)
        text += "  " + line + "\n";
    return text;
}

// Each expected text starts exactly one reported line, and nothing else is reported.
void ExpectExactly(const std::vector<std::string>& report, const std::vector<std::string>& expected,
                   const std::string& rule) {
    // Marks the lines already claimed, so one reported line satisfies one expectation. A fault
    // reported twice therefore leaves an extra line, and a text expected twice needs two lines.
    // The order of the report does not matter.
    std::vector<bool> used(report.size(), false);
    std::vector<std::string> missing;
    for (const std::string& start : expected) {
        bool found = false;
        // Takes the first unclaimed line that begins with the expected text. A case may thus quote
        // only the start of a message, but a start short enough to fit several lines can claim the
        // one meant for a later expectation, so it should include the row and floor.
        for (std::size_t i = 0; i < report.size() && !found; ++i)
            if (!used[i] && report[i].starts_with(start)) used[i] = found = true;
        if (!found) missing.push_back(start);
    }
    std::vector<std::string> extra;
    for (std::size_t i = 0; i < report.size(); ++i)
        if (!used[i]) extra.push_back(report[i]);
    // EXPECT lets the loop over the cases go on after a failure; the rule text tells which case it
    // was.
    EXPECT_TRUE(missing.empty() && extra.empty())
        << rule << "\nmissing:" << Joined(missing) << "not expected:" << Joined(extra)
        << "reported:" << Joined(report);
}

TEST(TableCheckerTest, ValidTablesPass) {
    // The baseline for the broken cases: if the fixture itself draws a violation, it also shows up
    // as an unexpected line in those that reuse its rows.
    ExpectExactly(Check({LevelTable(kValidRows)}), {}, "valid fixture");
}

// One broken rule per case, and the check reports that one fault and nothing besides.
TEST(TableCheckerTest, EachBrokenRuleIsReportedAloneWithRowAndFloor) {
    // The rule only labels a failure. The tables hold the faulty input and expected the starts of
    // the lines it should draw, so an empty list means the input must pass, as with fog for one
    // gap fewer than the floors.
    struct Case {
        const char* rule;
        TableTexts tables;
        // A single fault may draw several lines. FloorAmount 4 over columns of three floors is
        // reported for four columns; the empty EventID is skipped, and three fog entries are
        // enough for four floors. A NOTVAR cell is reported for itself and again for the row,
        // which has ten cells but then only nine values for ten properties.
        std::vector<std::string> expected;
    };
    // The generated row as it stands, which Edited looks for and replaces; the faulty cell is in
    // the replacement.
    const std::string brokenObstacle = "1,1,Thorn,Obstacle_Thorn,0,true,none";
    // The floor cases rest on arcs that run from a ground's rotation over its width. The valid
    // first floor has 120-degree grounds at 0 and 180, which leaves two gaps of 60. At 0, 120 and
    // 240 three of them fill the circle. A 180-degree ground at 0 and a 150-degree one at 190
    // leave 10 and 20, both under the 30 the ball needs. At 0 and 100 the first ground reaches 120
    // and overlaps the second by 20. A new case has to keep the other rules satisfied, or the
    // extra line makes it fail.
    const std::vector<Case> cases{
        // Floor shapes.
        {"three grounds leave no gap",
         WithRow(0, "1,0,gamepage_background1,3,4;4;4|6|12,0;120;240|90|0,,;;||,;;||,0|0|0"),
         {"Level row 1 floor 1: no gap of at least 30 degrees"}},
        {"a gap narrower than the ball",
         WithRow(0, "1,0,gamepage_background1,3,6;5|6|12,0;190|90|0,,;||,;||,0|0|0"),
         {"Level row 1 floor 1: no gap of at least 30 degrees for the ball to fall through (the "
          "widest is 20)"}},
        {"overlapping grounds",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;100|90|0,,;||,;||,0|0|0"),
         {"Level row 1 floor 1: grounds 1 and 2 overlap"}},
        {"more props than slots",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,;|3&3&3&3&3&3&3|,;||,0|0|0"),
         {"Level row 1 floor 2: ground 1 (ground_180, 6 slots) carries 7 props"}},
        {"more obstacles than slots",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,;||,1&2&3&4&2;||,0|0|0"),
         {"Level row 1 floor 1: ground 1 (ground_120, 4 slots) carries 5 obstacles"}},
        {"every ground carries an obstacle",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,;||,1;2||,0|0|0"),
         {"Level row 1 floor 1: no safe place to land"}},
        {"the finish holds another ground",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|6,0;180|90|0,,;||,;||,0|0|0"),
         {"Level row 1 floor 3: the finish floor's ground 1 is ground_180"}},
        {"a finish ground above the finish",
         WithRow(0, "1,0,gamepage_background1,3,4;4|12|12,0;180|90|0,,;||,;||,0|0|0"),
         {"Level row 1 floor 2: ground 1 is the finish platform"}},
        {"a ground type that is no GroundType",
         WithRow(0, "1,0,gamepage_background1,3,4;14|6|12,0;180|90|0,,;||,;||,0|0|0"),
         {"Level row 1 floor 1: ground 2 has the type '14', which is no GroundType value"}},
        {"a rotation that is no number",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;x|90|0,,3;|3&3|,;1||,1|0|0"),
         {"Level row 1 floor 1: the rotation 'x' of ground 2 is not a number"}},

        // Floors per column, grounds per floor.
        {"FloorAmount above the floors of every column",
         WithRow(0, "1,0,gamepage_background1,4,4;4|6|12,0;180|90|0,,;||,;||,0|0|0"),
         {"Level row 1: GroundType lists 3 floors; FloorAmount is 4",
          "Level row 1: GroundRotation lists 3 floors; FloorAmount is 4",
          "Level row 1: PropPlacement lists 3 floors; FloorAmount is 4",
          "Level row 1: ObstaclePlacement lists 3 floors; FloorAmount is 4"}},
        {"GroundType one floor short",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6,0;180|90|0,,3;|3&3|,;1||,1|0|0"),
         {"Level row 1: GroundType lists 2 floors; FloorAmount is 3"}},
        {"GroundRotation one floor short",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90,,3;|3&3|,;1||,1|0|0"),
         {"Level row 1: GroundRotation lists 2 floors; FloorAmount is 3"}},
        {"PropPlacement one floor long",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,3;|3&3||,;1||,1|0|0"),
         {"Level row 1: PropPlacement lists 4 floors; FloorAmount is 3"}},
        {"ObstaclePlacement one floor short",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,3;|3&3|,;1|,1|0|0"),
         {"Level row 1: ObstaclePlacement lists 2 floors; FloorAmount is 3"}},
        {"EventID one floor short",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,;|,3;|3&3|,;1||,1|0|0"),
         {"Level row 1: EventID lists 2 floors; FloorAmount is 3"}},
        {"GroundRotation one ground short",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0|90|0,,3;|3&3|,;1||,1|0|0"),
         {"Level row 1 floor 1: GroundRotation lists 1 grounds; GroundType lists 2"}},
        {"PropPlacement one ground short",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,3|3&3|,;1||,1|0|0"),
         {"Level row 1 floor 1: PropPlacement lists 1 grounds; GroundType lists 2"}},
        {"ObstaclePlacement one ground long",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,3;|3&3|,;1;||,1|0|0"),
         {"Level row 1 floor 1: ObstaclePlacement lists 3 grounds; GroundType lists 2"}},
        {"EventID one ground long",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,;|;|,3;|3&3|,;1||,1|0|0"),
         {"Level row 1 floor 2: EventID lists 2 grounds; GroundType lists 1"}},

        // Fog.
        {"fog for one gap short of the floors",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,3;|3&3|,;1||,1|0"),
         {}},
        {"fog entries too few",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,3;|3&3|,;1||,1"),
         {"Level row 1: FogPlacement lists 1 floors; the builder reads at least 2"}},
        {"fog entries too many",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,3;|3&3|,;1||,1|0|0|0"),
         {"Level row 1: FogPlacement lists 4 floors; FloorAmount is 3"}},
        {"a fog entry that makes no fog",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,;||,;||,yes|0|0"),
         {"Level row 1 floor 1: the fog entry 'yes' is neither"}},

        // Row values.
        {"an unknown background",
         WithRow(0, "1,0,nowhere,3,4;4|6|12,0;180|90|0,,3;|3&3|,;1||,1|0|0"),
         {"Level row 1: the background 'nowhere' is not one of the game's backgrounds"}},
        {"the background of the level before",
         WithRow(1, "2,0,gamepage_background1,3,3;3;3|5;5|12,0;120;240|0;180|0,,;;|;|,;;|;|,0|0|0"),
         {"Level row 2: uses the background of the level before"}},
        {"a level of one floor",
         WithRow(0, "1,0,gamepage_background1,1,12,0,,,,0"),
         {"Level row 1: FloorAmount 1: a level needs at least 2 floors"}},
        {"a story level of two floors",
         WithRow(2, "story_1,2,gamepage_background1,2,4;4|12,0;180|0,,;|,;|,0|0"),
         {"Level row story_1: FloorAmount 2: a story level needs at least 3 floors"}},
        {"an event that names no ground event",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,2;||,;||,;||,0|0|0"),
         {"Level row 1 floor 1: the event id '2' of ground 1 names no ground event"}},
        {"an unknown prop id",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,;9||,;||,0|0|0"),
         {"Level row 1 floor 1: the Prop id '9' is not in the Prop table"}},
        {"a header key as prop id",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,;PropID||,;||,0|0|0"),
         {"Level row 1 floor 1: the Prop id 'PropID' is not in the Prop table"}},
        {"a story obstacle in a numbered level",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,;||,;5||,0|0|0"),
         {"Level row 1 floor 1: Obstacle_Carpet_30_Story belongs to story levels only"}},
        {"a girl ball in a numbered level",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,3;|4|,;1||,1|0|0"),
         {"Level row 1 floor 2: Prop_GirlBall belongs to story levels only"}},
        {"a girl ball on the top floor",
         WithRow(2,
                 "story_1,2,gamepage_background1,4,4;4|6|3;3|12,0;180|90|0;180|0,,4;||;|,;||;|,"
                 "0|0|0|0"),
         {"Level row story_1 floor 1: Prop_GirlBall stands on the top floor"}},
        {"a story level without its girl ball",
         WithRow(2,
                 "story_1,2,gamepage_background1,4,4;4|6|3;3|12,0;180|90|0;180|0,,;||;|,;||;|,"
                 "0|0|0|0"),
         {"Level row story_1: a story level holds exactly one Prop_GirlBall; this one holds 0"}},
        {"a girl ball on the finish floor",
         WithRow(2,
                 "story_1,2,gamepage_background1,4,4;4|6|3;3|12,0;180|90|0;180|0,,;||;|4,1;||5;|,"
                 "0|0|0|0"),
         {"Level row story_1 floor 4: ground 1 (ground_End_Normal, 0 slots) carries 1 props",
          "Level row story_1 floor 4: Prop_GirlBall stands on the finish floor"}},
        {"a girl ball beside an obstacle",
         WithRow(2,
                 "story_1,2,gamepage_background1,4,4;4|6|3;3|12,0;180|90|0;180|0,,;||4;|,;||1;|,"
                 "0|0|0|0"),
         {"Level row story_1 floor 3: ground 1 carries Prop_GirlBall and an obstacle"}},

        // Cells that are no value of their column.
        {"a FloorAmount that is no number",
         WithRow(0, "1,0,gamepage_background1,abc,4;4|6|12,0;180|90|0,,3;|3&3|,;1||,1|0|0"),
         {"Level row 1: column 4 (FloorAmount) reads 'abc', which is no int"}},
        {"a GameMode that is no number",
         WithRow(0, "1,x,gamepage_background1,3,4;4|6|12,0;180|90|0,,3;|3&3|,;1||,1|0|0"),
         {"Level row 1: column 2 (GameMode) reads 'x', which is no int"}},
        {"an ObstacleType that is no number",
         {LevelTable(kValidRows), Edited(TableWriter::ObstacleTable(), brokenObstacle,
                                         "1,abc,Thorn,Obstacle_Thorn,0,true,none")},
         {"Obstacle row 1: column 2 (ObstacleType) reads 'abc', which is no int"}},
        {"an IsMobile that is no bool",
         {LevelTable(kValidRows), Edited(TableWriter::ObstacleTable(), brokenObstacle,
                                         "1,1,Thorn,Obstacle_Thorn,0,maybe,none")},
         {"Obstacle row 1: column 6 (IsMobile) reads 'maybe', which is no bool"}},
        {"a PropType that is no number",
         {LevelTable(kValidRows), TableWriter::ObstacleTable(),
          Edited(TableWriter::PropTable(), "3,3,Diamond", "3,three,Diamond")},
         {"Prop row 3: column 2 (PropType) reads 'three', which is no int"}},
        {"a row longer than the header",
         WithRow(0, "1,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,3;|3&3|,;1||,1|0|0,extra"),
         {"Level row 1: the row has 11 cells, the header 10"}},

        // Keys.
        {"a key that is neither a number nor a story key",
         WithRow(3, "level3,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,;||,;||,0|0|0"),
         {"Level row level3: the key is neither a level number"}},
        {"a level number with a leading zero",
         WithRow(3, "03,0,gamepage_background1,3,4;4|6|12,0;180|90|0,,;||,;||,0|0|0"),
         {"Level row 03: the key is neither a level number"}},
        {"a missing level",
         WithRow(1, "3,0,gamepage_background2,3,3;3;3|5;5|12,0;120;240|0;180|0,,;;|;|,;;|;|,0|0|0"),
         {"Level: level 2 is missing"}},
        {"missing levels",
         WithRow(1, "4,0,gamepage_background2,3,3;3;3|5;5|12,0;120;240|0;180|0,,;;|;|,;;|;|,0|0|0"),
         {"Level: levels 2 to 3 are missing"}},
        {"an obstacle id that is no number",
         {LevelTable(kValidRows),
          TableWriter::ObstacleTable() + "x7,1,Thorn,Obstacle_Thorn,0,true,none\n"},
         {"Obstacle row x7: the id is not made of digits"}},
        {"a prop id that is no number",
         {LevelTable(kValidRows), TableWriter::ObstacleTable(),
          TableWriter::PropTable() + "1a,1,Capsule,Prop_Capsule,0,none\n"},
         {"Prop row 1a: the id is not made of digits"}},

        {"no story level",
         {LevelTable({kValidRows[0], kValidRows[1]})},
         {"Level: holds 0 story levels; at least 1 are needed"}},

        // Tables and header lines.
        {"a table that is not loaded",
         {LevelTable(kValidRows), TableWriter::ObstacleTable(), std::nullopt},
         {"Prop: the table is not loaded"}},
        {"a free-text line that reads as a story key",
         WithLevelHeader("story levels and numbered ones\n" +
                         kLevelHeader.substr(kLevelHeader.find('\n') + 1)),
         {"Level: the free-text line's first cell contains \"story\""}},
        {"a table of two lines",
         {"Fixture levels\nLevelID,GameMode,BgFileName,FloorAmount,GroundType,GroundRotation,"
          "EventID,PropPlacement,ObstaclePlacement,FogPlacement\n"},
         {"Level: has 2 lines; it needs a free-text line, a name line and a type line"}},
        {"a name line one short",
         WithLevelHeader("Fixture levels\nLevelID,GameMode,BgFileName,FloorAmount,GroundType,"
                         "GroundRotation,EventID,PropPlacement,ObstaclePlacement\n"
                         "int,int,string,int,string,string,string,string,string,string\n"),
         {"Level: column 10 is named ''; the record's property 10 is FogPlacement"}},
        {"a type line one short",
         WithLevelHeader("Fixture levels\nLevelID,GameMode,BgFileName,FloorAmount,GroundType,"
                         "GroundRotation,EventID,PropPlacement,ObstaclePlacement,FogPlacement\n"
                         "int,int,string,int,string,string,string,string,string\n"),
         {"Level: the type line lists 9 properties; the record has 10"}},
        {"a column named after another property",
         WithLevelHeader("Fixture levels\nLevelID,GameMode,BgFileName,Floors,GroundType,"
                         "GroundRotation,EventID,PropPlacement,ObstaclePlacement,FogPlacement\n"
                         "int,int,string,int,string,string,string,string,string,string\n"),
         {"Level: column 4 is named 'Floors'; the record's property 4 is FloorAmount"}},
        {"a column of the wrong type",
         WithLevelHeader("Fixture levels\nLevelID,GameMode,BgFileName,FloorAmount,GroundType,"
                         "GroundRotation,EventID,PropPlacement,ObstaclePlacement,FogPlacement\n"
                         "int,int,string,string,string,string,string,string,string,string\n"),
         {"Level: column 4 (FloorAmount) has the type 'string'; it should be int"}},
        {"a row cell NOTVAR where the type line names a type",
         WithRow(0, "1,NOTVAR,gamepage_background1,3,4;4|6|12,0;180|90|0,,3;|3&3|,;1||,1|0|0"),
         {"Level row 1: column 2 reads 'NOTVAR' where the type line says 'int'",
          "Level row 1: the row cannot be read: the row is too short for its record"}},
    };
    for (const Case& c : cases)
        ExpectExactly(Check(c.tables), c.expected, c.rule);
}

TEST(TableCheckerTest, ShippedRulesAskForEnoughLevelsFloorsAndKinds) {
    TableCheckOptions shipped;
    // Brings the endless mode's rule down to the fixture: from this id on a level needs 20 floors,
    // so level 2 with its 3 floors is reported while level 1 is left alone. The other options keep
    // their shipped values.
    shipped.sessionFirstLevelId = 2;
    // The kinds listed are those that no fixture level places. Prop_Diamond is absent because
    // level 1 carries prop 3, the diamond, and Prop_GirlBall because story_1 carries prop 4.
    ExpectExactly(
        Check({LevelTable(kValidRows)}, shipped),
        {"Level: holds 2 numbered levels; at least 81 are needed",
         "Level row 2: has 3 floors; the endless mode cuts up to 20",
         "Level: no level places Prop_Capsule", "Level: no level places Prop_Capsule_Heart",
         "Level: no level places Obstacle_Carpet_30", "Level: no level places Obstacle_FirePlace",
         "Level: no level places Obstacle_baffle_02",
         "Level: no level places Obstacle_baffle_02_Story"},
        "shipped options");
}

TEST(TableCheckerTest, TableFormFaultsAreReported) {
    // The header lines keep a bare newline, so the three CRLF rows are the three lines counted.
    std::string level = kLevelHeader;
    for (const std::string& row : kValidRows)
        level += row + "\r\n";
    // Four faults in one table: two column names that differ from the record's, type 9 in row 2
    // and only three cells in row 3. The rows are still checked although the names are wrong.
    const std::string obstacle =
        "o\nObstacleID,ObstacleType,Name,FileName,EffectType,Mobile,Sfx\n"
        "int,int,string,string,int,bool,string\n"
        "1,1,a,b,0,true,c\n2,9,a,b,0,true,c\n3,2,a\n";
    ExpectExactly(
        Check({level, obstacle}),
        {"Level: 3 lines end in a carriage return", "Obstacle: column 6 is named 'Mobile'",
         "Obstacle: column 7 is named 'Sfx'", "Obstacle row 2: Obstacle 9 is not a defined value",
         "Obstacle row 3: the row is too short for its record",
         // The last cell of each CRLF row, its fog flag, keeps the "\r".
         "Level row 1 floor 3: the fog entry '0\\r' is neither",
         "Level row 2 floor 3: the fog entry '0\\r' is neither",
         "Level row story_1 floor 4: the fog entry '0\\r' is neither",
         // This obstacle table stops at id 3.
         "Level row story_1 floor 3: the Obstacle id '5' is not in the Obstacle table"},
        "table form");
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
    // Arcs are {start, width} in degrees, taken around the circle. {350, 60} runs to 50 and covers
    // 10 to 30, which leaves 50 to 350 open: 300. {-30, 90} ends at 60 where {60, 30} begins, so
    // the open part is 90 to 330, or 240. No arcs leave the full 360, and one of 360 leaves 0.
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
    // Three slots on 90 degrees fit the 4 and 6 that the cases above expect for 120 and 180, one
    // for each 30 degrees. The finish platform has none, so a prop standing there exceeds its
    // slots.
    EXPECT_EQ(FloorGeometry::SlotCount(GroundType::ground_90), 3);
    EXPECT_EQ(FloorGeometry::SlotCount(GroundType::ground_End_Normal), 0);
}

}  // namespace
}  // namespace voxa
