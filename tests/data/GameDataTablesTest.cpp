/*
 * Feeds small CSV texts through a CSVReader into GameDataTables and compares what comes back:
 * record fields, lookup errors, unreadable cells, row counts and captured log lines. The fixture
 * loads a Level and an Obstacle table first, because a lookup in a table that was never loaded is
 * an error of its own. The last two tests do without the fixture: one loads through a callback
 * from path to text, the other takes the reader from a scene.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/GameDataTables.h"
#include "data/Level.h"
#include "data/Obstacle.h"
#include "engine/core/Log.h"
#include "level/VOXA_TerrainManager.h"
#include "tests/support/TestWorld.h"

namespace voxa {
namespace {

// Three lines come before the data: free text, column names and column types. The string ends in a
// newline, so a test appends rows directly; a Level row needs ten values.
const std::string kLevelHeader =
    "Level rows\n"
    "LevelID,GameMode,BgFileName,FloorAmount,GroundType,GroundRotation,EventID,PropPlacement,"
    "ObstaclePlacement,FogPlacement\n"
    "int,int,string,int,string,string,string,string,string,string\n";

const std::string kObstacleHeader =
    "Obstacle rows\n"
    "ObstacleID,ObstacleType,Name,FileName,EffectType,IsMobile,SfxFileName\n"
    "int,int,string,string,int,bool,string\n";

class GameDataTablesTest : public ::testing::Test {
protected:
    // gtest's ASSERT macros need a function that returns void, and a failure here leaves only
    // Load, not the test that called it. A test therefore still asserts its lookup before it reads
    // the record.
    void Load(const std::string& level, const std::string& obstacle = kObstacleHeader) {
        ASSERT_TRUE(tables.LoadTable(reader, "Level", level));
        ASSERT_TRUE(tables.LoadTable(reader, "Obstacle", obstacle));
    }

    engine::LogCapture log;
    CSVReader reader;
    GameDataTables tables;
};

TEST_F(GameDataTablesTest, FillsARecordInColumnOrder) {
    // Ten cells for ten columns: the empty seventh is EventID and stays an empty string, so
    // PropPlacement behind it still gets "3&3;|". The placement columns arrive as raw text, with
    // their separators untouched.
    Load(kLevelHeader + "3,0,gamepage_background2,2,3;1|12,0;120|0,,3&3;|,;1|,1|0\n");
    const DataLookup<Level> level = tables.Get<Level>("3");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->LevelID, 3);
    EXPECT_EQ(level->BgFileName, "gamepage_background2");
    EXPECT_EQ(level->FloorAmount, 2);
    EXPECT_EQ(level->GroundType, "3;1|12");
    EXPECT_EQ(level->EventID, "");
    EXPECT_EQ(level->PropPlacement, "3&3;|");
    EXPECT_EQ(level->FogPlacement, "1|0");
}

TEST_F(GameDataTablesTest, SkipsCellsOfTheRowThatReadNotvar) {
    // The skip follows the data row's own cells, whatever the type line says.
    Load(kLevelHeader + "4,NOTVAR,9,bg,5,1,0,,,,0\n");
    const DataLookup<Level> level = tables.Get<Level>("4");
    ASSERT_TRUE(level);
    // The row has eleven cells for ten properties. NOTVAR uses up none, so the 9 behind it lands
    // in GameMode and the last cell still reaches FogPlacement.
    EXPECT_EQ(level->GameMode, 9);
    EXPECT_EQ(level->BgFileName, "bg");
    EXPECT_EQ(level->FogPlacement, "0");
}

TEST_F(GameDataTablesTest, StoryKeysReadMinusOneWithoutComplaint) {
    Load(kLevelHeader + "story_1,2,bg,3,1,0,,,,1\r\n");
    log.Clear();
    const DataLookup<Level> level = tables.Get<Level>("story_1");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->LevelID, -1);
    EXPECT_EQ(level->GameMode, 2);
    EXPECT_EQ(level->FloorAmount, 3);
    EXPECT_EQ(level->FogPlacement, "1\r");  // a CRLF table no longer says "1" here
    EXPECT_TRUE(level.unreadable.empty());
    EXPECT_EQ(log.Count(spdlog::level::err), 0u);
}

TEST_F(GameDataTablesTest, CellsThatAreNoValueOfTheirColumnAreErrorsNamingTheCell) {
    Load(kLevelHeader + "1,0,bg,abc,1,0,,,,1\nx1,0,bg,2,1,0,,,,1\n",
         kObstacleHeader + "2,1,Thorn,Obstacle_Thorn,0,maybe,sfx_thorn\n");
    log.Clear();
    const DataLookup<Level> level = tables.Get<Level>("1");
    ASSERT_TRUE(level);  // the record is still built, with the fallback
    EXPECT_EQ(level->FloorAmount, -1);
    ASSERT_EQ(level.unreadable.size(), 1u);
    // The recorded column counts from 0 while the log message counts from 1, so FloorAmount is 3
    // here and "column 4" there.
    EXPECT_EQ(level.unreadable[0].column, 3u);
    EXPECT_EQ(level.unreadable[0].property, "FloorAmount");
    EXPECT_EQ(level.unreadable[0].text, "abc");
    EXPECT_TRUE(
        log.Contains("Table Level row '1' column 4 (FloorAmount): 'abc' is not a whole "
                     "number",
                     spdlog::level::err));

    // A key that is neither a number nor a story key is no number either.
    const DataLookup<Level> unnumbered = tables.Get<Level>("x1");
    ASSERT_EQ(unnumbered.unreadable.size(), 1u);
    EXPECT_EQ(unnumbered.unreadable[0].column, 0u);

    const DataLookup<Obstacle> obstacle = tables.Get<Obstacle>("2");
    ASSERT_TRUE(obstacle);
    EXPECT_FALSE(obstacle->IsMobile);
    ASSERT_EQ(obstacle.unreadable.size(), 1u);
    EXPECT_EQ(obstacle.unreadable[0].typeKeyword, "bool");
    EXPECT_TRUE(
        log.Contains("Table Obstacle row '2' column 6 (IsMobile): 'maybe' is not true or "
                     "false",
                     spdlog::level::err));
    EXPECT_EQ(log.Count(spdlog::level::err), 3u);
}

TEST_F(GameDataTablesTest, BoolColumnIsConsumedButKeepsItsDefault) {
    Load(kLevelHeader, kObstacleHeader + "2,1,Thorn,Obstacle_Thorn,0,true,sfx_thorn\n");
    const DataLookup<Obstacle> obstacle = tables.Get<Obstacle>("2");
    ASSERT_TRUE(obstacle);
    // The cell says true, yet the field stays at its default false. The cell still has to be used
    // up, or sfx_thorn would not reach SfxFileName, one column later.
    EXPECT_FALSE(obstacle->IsMobile);
    EXPECT_EQ(obstacle->SfxFileName, "sfx_thorn");
}

TEST_F(GameDataTablesTest, FailedLookupsNameTheirReason) {
    // Nine cells, so the record runs out at FogPlacement and the lookup reports RowTooShort. Text
    // and Prop fail earlier, since Load registers only Level and Obstacle.
    Load(kLevelHeader + "1,0,bg,1,12,0,,,\n");
    struct Case {
        GameDataType type;
        const char* id;
        DataLookupError error;
        const char* logged;
    };
    for (const Case& c :
         {Case{GameDataType::Level, "1", DataLookupError::RowTooShort, "ends before"},
          Case{GameDataType::Level, "2", DataLookupError::UnknownId, "no row '2'"},
          Case{GameDataType::Text, "1", DataLookupError::UnknownTable, "Text"},
          Case{GameDataType::Prop, "1", DataLookupError::UnknownTable, "Prop"}}) {
        log.Clear();
        const DataLookup<> found = tables.GetCurrentData(c.type, c.id);
        EXPECT_FALSE(found) << c.id;
        EXPECT_EQ(found.error, c.error) << c.logged;
        EXPECT_TRUE(log.Contains(c.logged, spdlog::level::err)) << c.logged;
    }
}

TEST_F(GameDataTablesTest, CountsLevelRowsAndFindsStoryKeysInTableOrder) {
    std::string level = kLevelHeader;
    for (int i = 1; i <= 30; ++i) {
        level += std::to_string(i) + ",0,bg,2,12,0,,,,0\n";
        // Story rows follow levels 8, 16 and 24, which makes 33 rows of which 30 are numbered. The
        // keys must come back in the order the rows were added.
        if (i % 8 == 0) level += "story_" + std::to_string(i / 8) + ",2,bg,2,12,0,,,,0\n";
    }
    Load(level);
    EXPECT_EQ(tables.LevelRowCount(), 33);
    EXPECT_EQ(tables.NumberedLevelCount(), 30);
    EXPECT_EQ(tables.StoryLevelKeys(), (std::vector<std::string>{"story_1", "story_2", "story_3"}));
}

TEST(GameDataTablesLoadTest, MissingTextRegistersAnEmptyTableAndRepeatedKeyStopsLoading) {
    engine::LogCapture log;
    CSVReader reader;
    std::map<std::string, std::string> texts{
        {"VOXA/Level", kLevelHeader + "1,0,bg,1,12,0,,,,0\n"},
        {"VOXA/Prop", "p\nPropID\nint\n1\n"},
    };
    auto loader = [&](const std::string& path) -> std::optional<std::string> {
        const auto it = texts.find(path);
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    };

    GameDataTables tables;
    EXPECT_TRUE(tables.ReadCsvFiles(reader, loader));
    ASSERT_TRUE(tables.Table("Obstacle"));
    // A table whose text is missing is registered empty and loading goes on. That is why the
    // lookup below fails with UnknownId and not UnknownTable.
    EXPECT_EQ(tables.Table("Obstacle")->Size(), 0u);
    EXPECT_TRUE(tables.Table("Prop"));
    EXPECT_TRUE(log.Contains("CSV file didn't founded!", spdlog::level::err));
    EXPECT_EQ(tables.GetCurrentData(GameDataType::Obstacle, "1").error, DataLookupError::UnknownId);

    // Both rows have the key 1, which ends the second read at Obstacle. Prop was registered by the
    // first read, so finding it absent shows that a new read does not keep that earlier table.
    texts["VOXA/Obstacle"] = kObstacleHeader + "1,1,a,b,0,false,c\n1,2,a,b,0,false,c\n";
    EXPECT_FALSE(tables.ReadCsvFiles(reader, loader));
    EXPECT_TRUE(tables.Table("Level"));
    EXPECT_FALSE(tables.Table("Obstacle"));
    EXPECT_FALSE(tables.Table("Prop"));  // loading stopped before it
    EXPECT_TRUE(log.Contains("Loading of the tables stopped at Obstacle", spdlog::level::err));
}

TEST(GameDataTablesLoadTest, TheGamesReaderIsASingletonOfItsScene) {
    test::TestWorld world;
    CSVReader* reader = CSVReader::Instance();
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->Owner().Name(), "CSVReader");
    EXPECT_EQ(CSVReader::Instance(), reader);
    ASSERT_TRUE(VOXA_TerrainManager::Instance());

    GameDataTables tables;
    EXPECT_TRUE(tables.LoadTable(*reader, "Level", kLevelHeader + "1,0,bg,1,12,0,,,,0\n"));
    // The reader's dictionary and the registered table are the same object, not two copies.
    EXPECT_EQ(reader->CsvDictionary().get(), tables.Table("Level"));
}

}  // namespace
}  // namespace voxa
