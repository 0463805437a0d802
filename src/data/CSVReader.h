#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CsvTable.h"
#include "framework/WSingleton.h"

// Reads the game's table texts. Lines end at "\n" (a "\r" before it stays in the last cell),
// empty lines are dropped, cells are split at ",". A cell that opens with a double quote may
// hold commas up to its closing quote, as spreadsheets write them; a leading UTF-8 byte-order
// mark is dropped. Line 1 names the record's properties, line 2 their types; every line,
// headers included, is stored under its first cell. A singleton of the game; the content tools
// make their own.
class CSVReader : public WSingleton<CSVReader> {
    VOXA_COMPONENT(CSVReader, WSingleton<CSVReader>)

public:
    // Parses one table text. Hands back the cells of line 1 and line 2 (empty when the text is
    // shorter). Returns no table (null) when the text is empty, logging "CSV file didn't
    // founded!", or when two lines share a first cell, logging the table and the key. A text of
    // fewer than three lines, a row with more cells than the name line and a quote that never
    // closes are logged as errors; the lines are kept as read. The result is also kept as
    // CsvDictionary(), replaced on every call.
    std::shared_ptr<const CsvTable> LoadFile(std::string_view csvFile,
                                             std::vector<std::string>& varNameArray,
                                             std::vector<std::string>& varTypeArray,
                                             std::string_view tableName = {});

    const std::shared_ptr<const CsvTable>& CsvDictionary() const { return csvDictionary; }

    // The cell as stored (a view into `dict`); absent when the row or the column does not exist.
    static std::optional<std::string_view> GetString(const CsvTable& dict, std::string_view iD,
                                                     std::size_t column);
    // The cell as a decimal 32-bit integer, white space around it allowed; -1, with an error
    // naming table, row and column, when it does not parse; absent when there is no such cell.
    static std::optional<std::int32_t> GetInt(const CsvTable& dict, std::string_view iD,
                                              std::size_t column);
    // The cell as a finite 32-bit float with a decimal point; -1.0, with an error naming table,
    // row and column, when it does not parse; absent when there is no such cell.
    static std::optional<float> GetFloat(const CsvTable& dict, std::string_view iD,
                                         std::size_t column);

    // The number rules of the cells, shared with the array-cell readers.
    static std::optional<std::int32_t> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    // "true" or "false" in any case, white space around it allowed.
    static std::optional<bool> ParseBool(std::string_view text);

private:
    std::shared_ptr<const CsvTable> csvDictionary;
};
