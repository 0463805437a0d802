#include "level/VOXA_TerrainManager.h"

#include <spdlog/spdlog.h>

#include "data/CSVReader.h"

namespace {

template <class Visit>
void ForEachPiece(std::string_view text, char separator, Visit&& visit) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            visit(text.substr(start));
            return;
        }
        visit(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::vector<std::string> VOXA_TerrainManager::GetStringArray(std::string_view unprocessedData,
                                                             char separator) {
    std::vector<std::string> pieces;
    ForEachPiece(unprocessedData, separator,
                 [&](std::string_view piece) { pieces.emplace_back(piece); });
    return pieces;
}

std::vector<std::int32_t> VOXA_TerrainManager::GetIntArray(std::string_view unprocessedData,
                                                           char separator) {
    std::vector<std::int32_t> values;
    ForEachPiece(unprocessedData, separator, [&](std::string_view piece) {
        const auto value = CSVReader::ParseInt(piece);
        if (!value) spdlog::error("Cannot parse {} into Int", piece);
        values.push_back(value.value_or(0));
    });
    return values;
}

std::vector<float> VOXA_TerrainManager::GetFloatArray(std::string_view unprocessedData,
                                                      char separator) {
    std::vector<float> values;
    ForEachPiece(unprocessedData, separator, [&](std::string_view piece) {
        const auto value = CSVReader::ParseFloat(piece);
        if (!value) spdlog::error("Cannot parse {} into Float", piece);
        values.push_back(value.value_or(0.0f));
    });
    return values;
}
