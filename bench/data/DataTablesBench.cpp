/*
 * Times two steps of the game's data path: parsing the CSV texts into tables, and building one
 * level record from a table already parsed. The files are read before the timed loops, so disk
 * access stays out of both figures. The second benchmark first searches the numbered levels for a
 * suitable key, then asks for that same record on every pass.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "data/GameDataTables.h"
#include "data/Level.h"

namespace {

std::string ReadTable(const std::string& name) {
    std::ifstream in(std::string(VOXA_ASSETS_DIR) + "/VOXA/" + name + ".csv", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Goal: all three shipped tables parsed in under 2 ms.
void BM_ParseShippedTables(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (std::string_view name : GameDataTables::csvFileNames)
        texts.emplace_back(std::string(name), ReadTable(std::string(name)));
    CSVReader reader;
    for (auto _ : state) {
        // Fresh tables on each pass make every load start from empty, while the reader is reused
        // throughout.
        GameDataTables tables;
        for (const auto& [name, text] : texts)
            tables.LoadTable(reader, name, text);
        benchmark::DoNotOptimize(tables);
    }
}
BENCHMARK(BM_ParseShippedTables)->Unit(benchmark::kMicrosecond);

// Goal: one record of a 30-floor level built in under 5 us.
void BM_GetCurrentDataOf30FloorLevel(benchmark::State& state) {
    CSVReader reader;
    GameDataTables tables;
    tables.LoadTable(reader, "Level", ReadTable("Level"));
    std::string key;
    // Keys count from 1, and a non-empty key doubles as the found flag, so the first match ends
    // the search.
    for (int n = 1; n <= tables.NumberedLevelCount() && key.empty(); ++n) {
        const auto level = tables.Get<Level>(std::to_string(n));
        if (level && level->FloorAmount == 30) key = std::to_string(n);
    }
    if (key.empty()) {
        state.SkipWithError("no 30-floor level in the shipped table");
        return;
    }
    for (auto _ : state) {
        auto record = tables.GetCurrentData(GameDataType::Level, key);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_GetCurrentDataOf30FloorLevel)->Unit(benchmark::kNanosecond);

}  // namespace
