// voxa_table_check: validates the Level, Obstacle and Prop tables of a content folder.
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "data/CSVReader.h"
#include "data/GameDataTables.h"
#include "engine/core/Log.h"
#include "tools/table_check/TableChecker.h"
#include "tools/table_check/TableFiles.h"

int main(int argc, char** argv) {
    CLI::App cli{"Check the level content tables (Level.csv, Obstacle.csv, Prop.csv)"};
    std::string folder = "assets/VOXA";
    cli.add_option("folder", folder, "folder holding the tables")->check(CLI::ExistingDirectory);
    // Returns from main on a help request or a bad argument, before logging starts or any table is
    // read.
    CLI11_PARSE(cli, argc, argv);
    engine::InitLogging(true);

    CSVReader reader;
    GameDataTables tables;
    // A failed load does not end the run: the checker still goes over what `tables` holds, so one
    // run reports both.
    const bool loaded = tables.ReadCsvFiles(reader, voxa::TableFiles::FolderLoader(folder));
    std::vector<voxa::TableViolation> violations = voxa::TableChecker(tables).Run();
    // Goes in front so the failed load is printed before the violations found after it, and makes
    // the exit code 1 even when the checker finds none.
    if (!loaded) violations.insert(violations.begin(), {"tables", "", 0, "loading stopped"});

    for (const voxa::TableViolation& violation : violations)
        fmt::print("{}\n", violation.ToString());
    if (!violations.empty()) {
        fmt::print("{} violations in {}\n", violations.size(), folder);
        return 1;
    }
    fmt::print("tables in {} are valid\n", folder);
    return 0;
}
