/*
 * Maps a table path to a CSV file under one folder and returns its whole text, or no value when
 * the file cannot be opened or read.
 */
#include "tools/table_check/TableFiles.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace voxa {

GameDataTables::TextLoader TableFiles::FolderLoader(std::filesystem::path folder) {
    return [folder = std::move(folder)](const std::string& path) -> std::optional<std::string> {
        std::string name = path;
        if (name.starts_with(GameDataTables::kResourceFolder))
            name.erase(0, GameDataTables::kResourceFolder.size());
        std::ifstream in(folder / (name + ".csv"), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        // An empty file still gives an empty string: inserting nothing sets failbit on `text`, not
        // on `in`.
        if (in.bad()) return std::nullopt;
        return text.str();
    };
}

}  // namespace voxa
