#pragma once

#include <filesystem>

#include "data/GameDataTables.h"

namespace voxa {

// Reads the tables from a folder of "<name>.csv" files, the form they are authored in.
class TableFiles {
public:
    // A loader for GameDataTables::ReadCsvFiles: "VOXA/Level" reads `folder`/Level.csv.
    static GameDataTables::TextLoader FolderLoader(std::filesystem::path folder);
};

}  // namespace voxa
