// The array cells of the level tables: pieces split at a separator, read as text or numbers.
// Kept apart from the builder so that the table readers and the content tools need only these.
#include <spdlog/spdlog.h>

#include "data/CSVReader.h"
#include "level/VOXA_TerrainManager.h"

// Empty pieces are kept, so there is one piece more than there are separators: "3,,7" split at a
// comma gives "3", "" and "7", and an empty cell gives one empty piece. The views point into the
// caller's text and must not outlive it.
std::vector<std::string_view> VOXA_TerrainManager::SplitPieces(std::string_view unprocessedData,
                                                               char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = unprocessedData.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(unprocessedData.substr(start));
            return pieces;
        }
        pieces.push_back(unprocessedData.substr(start, end - start));
        // After a trailing separator this equals the text's length; the next search finds nothing
        // and adds an empty last piece.
        start = end + 1;
    }
}

std::vector<std::string> VOXA_TerrainManager::GetStringArray(std::string_view unprocessedData,
                                                             char separator) {
    const auto pieces = SplitPieces(unprocessedData, separator);
    // Copies the pieces, so this result may outlive the cell's text.
    return {pieces.begin(), pieces.end()};
}

std::vector<std::int32_t> VOXA_TerrainManager::GetIntArray(std::string_view unprocessedData,
                                                           char separator) {
    std::vector<std::int32_t> values;
    for (std::string_view piece : SplitPieces(unprocessedData, separator)) {
        const auto value = CSVReader::ParseInt(piece);
        if (!value) spdlog::error("Cannot parse {} into Int", piece);
        // An unreadable piece becomes 0 instead of being dropped, so later values keep their
        // index: "4,x,6" gives 4, 0, 6.
        values.push_back(value.value_or(0));
    }
    return values;
}

std::vector<float> VOXA_TerrainManager::GetFloatArray(std::string_view unprocessedData,
                                                      char separator) {
    std::vector<float> values;
    for (std::string_view piece : SplitPieces(unprocessedData, separator)) {
        const auto value = CSVReader::ParseFloat(piece);
        if (!value) spdlog::error("Cannot parse {} into Float", piece);
        // As in GetIntArray, a failed piece holds its place, here as 0.0.
        values.push_back(value.value_or(0.0f));
    }
    return values;
}
