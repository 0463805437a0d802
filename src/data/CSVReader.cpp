#include "data/CSVReader.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <cmath>

#include "engine/core/ComponentDefinition.h"

VOXA_DEFINE_COMPONENT(CSVReader)

namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// from_chars takes no leading "+"; a sign followed by another sign must still fail.
std::string_view DropPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

CsvRow SplitCells(std::string_view line) {
    CsvRow cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            cells.emplace_back(line.substr(start));
            return cells;
        }
        cells.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

}  // namespace

std::shared_ptr<const CsvTable> CSVReader::LoadFile(std::string_view csvFile,
                                                    std::vector<std::string>& varNameArray,
                                                    std::vector<std::string>& varTypeArray,
                                                    std::string_view tableName) {
    varNameArray.clear();
    varTypeArray.clear();
    csvDictionary.reset();
    if (csvFile.empty()) {
        spdlog::error("CSV file didn't founded!");
        return nullptr;
    }

    auto table = std::make_shared<CsvTable>();
    std::size_t lineIndex = 0;
    std::size_t start = 0;
    while (start <= csvFile.size()) {
        std::size_t end = csvFile.find('\n', start);
        if (end == std::string_view::npos) end = csvFile.size();
        const std::string_view line = csvFile.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;

        CsvRow cells = SplitCells(line);
        if (lineIndex == 1) varNameArray = cells;
        if (lineIndex == 2) varTypeArray = cells;
        const std::string key = cells.front();
        if (!table->Add(std::move(cells))) {
            spdlog::error("Table {}: line {} repeats the first cell '{}'; the table is not loaded",
                          tableName.empty() ? "(unnamed)" : tableName, lineIndex, key);
            varNameArray.clear();
            varTypeArray.clear();
            return nullptr;
        }
        ++lineIndex;
    }
    csvDictionary = table;
    return table;
}

std::optional<std::string_view> CSVReader::GetString(const CsvTable& dict, std::string_view iD,
                                                     std::size_t column) {
    const CsvRow* row = dict.Find(iD);
    if (!row || column >= row->size()) return std::nullopt;
    return std::string_view((*row)[column]);
}

std::optional<std::int32_t> CSVReader::GetInt(const CsvTable& dict, std::string_view iD,
                                              std::size_t column) {
    const auto cell = GetString(dict, iD, column);
    if (!cell) return std::nullopt;
    return ParseInt(*cell).value_or(-1);
}

std::optional<float> CSVReader::GetFloat(const CsvTable& dict, std::string_view iD,
                                         std::size_t column) {
    const auto cell = GetString(dict, iD, column);
    if (!cell) return std::nullopt;
    return ParseFloat(*cell).value_or(-1.0f);
}

std::optional<std::int32_t> CSVReader::ParseInt(std::string_view text) {
    text = DropPlus(Trim(text));
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> CSVReader::ParseFloat(std::string_view text) {
    text = DropPlus(Trim(text));
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}
