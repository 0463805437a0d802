// voxa_level_gen: designs the level content from a seed and writes Level.csv, Obstacle.csv and
// Prop.csv, after checking them with the same rules as voxa_table_check.
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "data/CSVReader.h"
#include "data/GameDataTables.h"
#include "engine/core/Log.h"
#include "tools/level_gen/LevelGenerator.h"
#include "tools/level_gen/TableWriter.h"
#include "tools/table_check/TableChecker.h"

namespace {

// The name serves twice: as the table name given to the loader and as the file name without its
// ending.
struct TableText {
    std::string name;
    std::string text;
};

// Writes every table beside its final name first, so that a failed write (a full disk) leaves
// the previous tables whole.
bool WriteAll(const std::filesystem::path& folder, const std::vector<TableText>& tables) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::vector<std::filesystem::path> written;
    for (const TableText& table : tables) {
        // The temporary file lies in the target folder, so the later rename does not have to cross
        // file systems.
        const auto temporary = folder / (table.name + ".csv.tmp");
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << table.text;
        // Closing flushes the buffer, so a write error that shows up only then is still seen by
        // the test below.
        out.close();
        if (!out) {
            spdlog::error("Could not write {}; the tables in {} are left as they were",
                          temporary.string(), folder.string());
            // The finished temporaries go as well, leaving no stray .tmp files beside the old
            // tables.
            for (const auto& path : written)
                std::filesystem::remove(path, ec);
            std::filesystem::remove(temporary, ec);
            return false;
        }
        written.push_back(temporary);
    }
    // Renaming starts only when every temporary is complete; written[i] belongs to tables[i]
    // because both lists grew in the same order.
    for (std::size_t i = 0; i < tables.size(); ++i) {
        std::filesystem::rename(written[i], folder / (tables[i].name + ".csv"), ec);
        if (ec) {
            spdlog::error("Could not replace {}: {}", tables[i].name, ec.message());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Generate the level content tables"};
    voxa::LevelGenOptions options;
    std::string folder = "assets/VOXA";
    cli.add_option("--seed", options.seed, "seed of the design")->capture_default_str();
    cli.add_option("--levels", options.levels, "numbered levels")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();
    cli.add_option("--stories", options.stories, "story levels")
        ->check(CLI::Range(0, 1000))
        ->capture_default_str();
    cli.add_option("--out", folder, "folder to write the tables to")->capture_default_str();
    CLI11_PARSE(cli, argc, argv);
    engine::InitLogging(true);

    const auto levels = voxa::LevelGenerator(options).Generate();
    const std::vector<TableText> tables{
        {"Level", voxa::TableWriter::LevelTable(levels, options.seed)},
        {"Obstacle", voxa::TableWriter::ObstacleTable()},
        {"Prop", voxa::TableWriter::PropTable()},
    };

    // The texts are read back in memory through the game's own table loader, so the check covers
    // exactly what would be written, including the formatting done by TableWriter.
    CSVReader reader;
    GameDataTables loaded;
    for (const TableText& table : tables)
        loaded.LoadTable(reader, table.name, table.text);
    voxa::TableCheckOptions rules;
    // A small run may hold fewer levels than the checker's defaults ask for. The minimum is
    // lowered to the requested count and never raised: asking for 10 levels lowers a higher
    // minimum to 10.
    rules.minNumberedLevels = std::min(rules.minNumberedLevels, options.levels);
    rules.minStoryLevels = std::min(rules.minStoryLevels, options.stories);
    const auto violations = voxa::TableChecker(loaded, rules).Run();
    // Any violation ends the run before the output folder is touched, so the tables already there
    // stay in use.
    if (!violations.empty()) {
        for (const auto& violation : violations)
            fmt::print("{}\n", violation.ToString());
        fmt::print("the generated tables break {} rules; nothing was written\n", violations.size());
        return 1;
    }
    if (!WriteAll(folder, tables)) return 1;
    fmt::print("wrote {} levels ({} story) to {}\n", levels.size(), options.stories, folder);
    return 0;
}
