// The level tables as the game reads them, and every numbered and story row checked by the
// layout reader that the level builder runs before it builds anything. The input is the Level
// table's text; after a NUL byte may follow the Obstacle table and after another the Prop table
// (the shipped ones stand in for those not given).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/CSVReader.h"
#include "data/GameDataTables.h"
#include "data/Level.h"
#include "fuzz/FuzzLevelTables.h"
#include "fuzz/FuzzLog.h"
#include "level/LevelLayout.h"

namespace {

// The object slots of the shipped grounds: "ground_N" has one per 30 degrees, the finish
// grounds none.
std::optional<int> SlotCount(std::string_view ground) {
    constexpr std::string_view kPrefix = "ground_";
    if (ground == "ground_End_Normal" || ground == "ground_End_Story") return 0;
    if (!ground.starts_with(kPrefix)) return std::nullopt;
    const std::optional<std::int32_t> degrees = CSVReader::ParseInt(ground.substr(kPrefix.size()));
    if (!degrees || *degrees < 30 || *degrees > 360 || *degrees % 30 != 0) return std::nullopt;
    return *degrees / 30;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    voxa::fuzz::QuietLog();
    const voxa::fuzz::LevelTablesInput input = voxa::fuzz::SplitLevelTables(data, size);
    CSVReader reader;
    GameDataTables tables;
    if (!tables.LoadTable(reader, "Level", input.level)) return 0;
    if (!tables.LoadTable(reader, "Obstacle", input.obstacle)) return 0;
    if (!tables.LoadTable(reader, "Prop", input.prop)) return 0;
    (void)tables.NumberedLevelCount();
    (void)tables.StoryLevelKeys();

    const CsvTable* table = tables.Table("Level");
    if (!table) return 0;
    LevelLayout layout;
    for (std::size_t i = CsvTable::kHeaderLines; i < table->Rows().size(); ++i) {
        const std::string& key = table->Rows()[i].front();
        const bool story = key.find("story") != std::string::npos;
        if (!story && !CSVReader::ParseInt(key)) continue;
        const DataLookup<Level> row = tables.Get<Level>(key);
        if (!row) continue;
        LevelLayout::Options options;
        options.storyFinish = story;
        options.slotCount = SlotCount;
        LayoutError error;
        (void)layout.Read(*row, tables, options, error);
    }
    return 0;
}
