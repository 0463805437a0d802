/*
 * Turns table text into a CsvTable and reads single cells back as text, whole numbers, floats or
 * booleans. LoadFile walks the text line by line, SplitCells cuts each line and hands quoted cells
 * to ReadQuotedCell, and a key that CsvTable::Add refuses abandons the whole load. GetInt and
 * GetFloat fetch through GetString and convert with ParseInt and ParseFloat, so a missing cell
 * comes back empty while an unreadable one becomes -1.
 */
#include "data/CSVReader.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/ComponentDefinition.h"

VOXA_DEFINE_COMPONENT(CSVReader)

namespace {

// The range covers tab, line feed, vertical tab, form feed and carriage return, so trimming also
// removes the "\r" that a CRLF line leaves in its last cell.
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
    // "+5" becomes "5", but "+-5" keeps its plus so that from_chars refuses it instead of reading
    // -5. A lone "+" is kept and fails as well.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

// A cell that opens with a double quote runs to its closing quote, commas included, and "" in
// it stands for one quote: spreadsheets write a cell that way when it holds a comma or a quote.
// Whatever follows the closing quote up to the next comma is kept as it is (the "\r" of a CRLF
// line). Returns the position after the cell; sets `unclosed` when the quote never closes.
std::size_t ReadQuotedCell(std::string_view line, std::size_t start, std::string& cell,
                           bool& unclosed) {
    // Starts just past the opening quote. For the line "a,""b""",7 the loop builds the cell a,"b"
    // and the function returns 9, the position of the comma before the 7.
    std::size_t i = start + 1;
    while (true) {
        if (i >= line.size()) {
            unclosed = true;
            return i;
        }
        if (line[i] == '"') {
            if (i + 1 < line.size() && line[i + 1] == '"') {
                cell += '"';
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        cell += line[i++];
    }
    // Without a further comma find gives npos; the minimum turns that into the line length, which
    // SplitCells takes as the end of the line.
    const std::size_t comma = std::min(line.find(',', i), line.size());
    cell.append(line.substr(i, comma - i));
    return comma;
}

// Gives at least one cell for any line, which is what lets LoadFile call front() on the result. A
// trailing comma yields a last empty cell: "a," becomes "a" and "".
CsvRow SplitCells(std::string_view line, bool& unclosedQuote) {
    CsvRow cells;
    std::size_t start = 0;
    while (true) {
        std::size_t end;
        if (start < line.size() && line[start] == '"') {
            std::string cell;
            end = ReadQuotedCell(line, start, cell, unclosedQuote);
            cells.push_back(std::move(cell));
        } else {
            end = std::min(line.find(',', start), line.size());
            cells.emplace_back(line.substr(start, end - start));
        }
        if (end >= line.size()) return cells;
        start = end + 1;
    }
}

// Spreadsheets and some editors put the UTF-8 byte-order mark in front of the text; it would
// otherwise become part of the first line's key.
std::string_view DropByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (text.starts_with(kMark)) text.remove_prefix(kMark.size());
    return text;
}

}  // namespace

std::shared_ptr<const CsvTable> CSVReader::LoadFile(std::string_view csvFile,
                                                    std::vector<std::string>& varNameArray,
                                                    std::vector<std::string>& varTypeArray,
                                                    std::string_view tableName) {
    // The outputs and the kept table are cleared before anything can fail, so a refused text
    // leaves no names, types or table from an earlier call behind.
    varNameArray.clear();
    varTypeArray.clear();
    csvDictionary.reset();
    csvFile = DropByteOrderMark(csvFile);
    if (csvFile.empty()) {
        spdlog::error("CSV file didn't founded!");
        return nullptr;
    }

    auto table = std::make_shared<CsvTable>(std::string(tableName));
    const std::string& name = table->Name();
    std::size_t lineIndex = 0;
    std::size_t start = 0;
    // The last line sets start to one past the size, which ends the loop. A text that ends in a
    // line break gives one more, empty line, which is skipped.
    while (start <= csvFile.size()) {
        std::size_t end = csvFile.find('\n', start);
        if (end == std::string_view::npos) end = csvFile.size();
        const std::string_view line = csvFile.substr(start, end - start);
        start = end + 1;
        // Skipped before lineIndex moves on, so the index counts kept lines only: blank lines
        // between the headers do not shift the name and type lines, and the line numbers in
        // messages leave them out.
        if (line.empty()) continue;

        bool unclosedQuote = false;
        CsvRow cells = SplitCells(line, unclosedQuote);
        if (unclosedQuote)
            spdlog::error(
                "Table {}: line {} (key '{}') opens a quoted cell that never closes; the "
                "cell runs to the end of the line",
                name, lineIndex, cells.front());
        if (lineIndex == 1) varNameArray = cells;
        if (lineIndex == 2) varTypeArray = cells;
        // A row longer than the name line most often holds a stray comma, which moves every
        // cell after it into the next column.
        if (lineIndex >= CsvTable::kHeaderLines && cells.size() > varNameArray.size())
            spdlog::error(
                "Table {}: line {} (key '{}') has {} cells, the name line {}; the cells "
                "past the last name are not read",
                name, lineIndex, cells.front(), cells.size(), varNameArray.size());
        // Copied because the row is moved into the table on the next line, while the message about
        // a repeated key still needs the text.
        const std::string key = cells.front();
        if (!table->Add(std::move(cells))) {
            spdlog::error("Table {}: line {} repeats the first cell '{}'; the table is not loaded",
                          name, lineIndex, key);
            varNameArray.clear();
            varTypeArray.clear();
            return nullptr;
        }
        ++lineIndex;
    }
    // Too few lines are only reported: the table is still kept and returned, and its DataRowCount
    // is 0.
    if (table->Size() < CsvTable::kHeaderLines)
        spdlog::error(
            "Table {} has {} lines; a table needs a free-text line, a name line and a "
            "type line before its rows, so it has none",
            name, table->Size());
    csvDictionary = table;
    return table;
}

// The column counts from 0 here, while the messages of GetInt and GetFloat add 1 to it.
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
    const auto value = ParseInt(*cell);
    if (!value)
        spdlog::error("Table {} row '{}' column {}: '{}' is not a whole number; it reads -1",
                      dict.Name(), iD, column + 1, *cell);
    // A cell that really holds -1 gives the same result as an unreadable one; a caller that must
    // tell them apart can pass the text from GetString to ParseInt.
    return value.value_or(-1);
}

std::optional<float> CSVReader::GetFloat(const CsvTable& dict, std::string_view iD,
                                         std::size_t column) {
    const auto cell = GetString(dict, iD, column);
    if (!cell) return std::nullopt;
    const auto value = ParseFloat(*cell);
    if (!value)
        spdlog::error("Table {} row '{}' column {}: '{}' is not a number; it reads -1", dict.Name(),
                      iD, column + 1, *cell);
    return value.value_or(-1.0f);
}

std::optional<std::int32_t> CSVReader::ParseInt(std::string_view text) {
    text = DropPlus(Trim(text));
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing end with the end of the text refuses leftovers: "12a" stops at the "a" and fails.
    // A number outside 32 bits, such as 3000000000, fails through ec.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// from_chars ignores the locale, so the decimal separator is a point on any device. It also
// accepts "inf" and "nan", which the isfinite test turns away.
std::optional<float> CSVReader::ParseFloat(std::string_view text) {
    text = DropPlus(Trim(text));
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> CSVReader::ParseBool(std::string_view text) {
    text = Trim(text);
    // Only the cell's side is lowered, so the word passed in must be lower case. The four-iterator
    // equal also compares lengths, so "tru" does not match, and the cast keeps bytes above 127
    // from reaching tolower as negative values.
    auto is = [text](std::string_view word) {
        return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
    };
    if (is("true")) return true;
    if (is("false")) return false;
    return std::nullopt;
}
