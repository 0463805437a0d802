// The level tables as the game reads them, and every numbered and story row checked by the
// layout reader that the level builder runs before it builds anything. The input is the Level
// table's text; after a NUL byte may follow the Obstacle table and after another the Prop table
// (the shipped ones stand in for those not given).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "data/CSVReader.h"
#include "data/GameDataTables.h"
#include "data/Level.h"
#include "fuzz/FuzzLog.h"
#include "level/LevelLayout.h"

namespace {

std::string ShippedTable(const char* name) {
    std::ifstream in(std::string(VOXA_FUZZ_ASSETS_DIR) + "/VOXA/" + name + ".csv");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The object slots of the shipped grounds: "ground_N" has one per 30 degrees, the finish
// grounds none.
std::optional<int> SlotCount(const std::string& ground) {
    constexpr std::string_view kPrefix = "ground_";
    if (ground == "ground_End_Normal" || ground == "ground_End_Story") return 0;
    if (!ground.starts_with(kPrefix)) return std::nullopt;
    const std::optional<std::int32_t> degrees =
        CSVReader::ParseInt(std::string_view(ground).substr(kPrefix.size()));
    if (!degrees || *degrees < 30 || *degrees > 360 || *degrees % 30 != 0) return std::nullopt;
    return *degrees / 30;
}

// The next part of the input, up to a NUL byte or the end.
std::string_view TakePart(std::string_view& rest) {
    const std::size_t end = rest.find('\0');
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    voxa::fuzz::QuietLog();
    static const std::string shippedObstacle = ShippedTable("Obstacle");
    static const std::string shippedProp = ShippedTable("Prop");

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::size_t parts =
        1 + static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\0'));
    const std::string_view level = TakePart(rest);
    const std::string_view obstacle = parts > 1 ? TakePart(rest) : shippedObstacle;
    const std::string_view prop = parts > 2 ? TakePart(rest) : shippedProp;

    CSVReader reader;
    GameDataTables tables;
    if (!tables.LoadTable(reader, "Level", level)) return 0;
    if (!tables.LoadTable(reader, "Obstacle", obstacle)) return 0;
    if (!tables.LoadTable(reader, "Prop", prop)) return 0;
    (void)tables.NumberedLevelCount();
    (void)tables.StoryLevelKeys();

    const CsvTable* table = tables.Table("Level");
    if (!table) return 0;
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
        (void)LevelLayout::Read(*row, tables, options, error);
    }
    return 0;
}
