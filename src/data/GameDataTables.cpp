/*
 * Keeps the loaded tables by name and turns single rows into typed records. ReadCsvFiles fetches
 * each listed text and passes it to LoadTable, which puts the parsed table into csvFileDicts. The
 * lookups and level counts read from there, so they find nothing until a table is loaded.
 * GetCurrentData pairs a row's cells with the property setters that RecordRegistry holds for the
 * table.
 */
#include "data/GameDataTables.h"

#include <spdlog/spdlog.h>

#include "data/EnumNames.h"
#include "data/RecordRegistry.h"

namespace {

constexpr std::string_view kSkipCell = "NOTVAR";
constexpr std::string_view kStoryKey = "story";

}  // namespace

std::string_view DescribeLookupError(DataLookupError error) {
    switch (error) {
        case DataLookupError::None:
            return "no error";
        case DataLookupError::UnknownTable:
            return "no such table is loaded";
        case DataLookupError::UnknownId:
            return "the table holds no such row";
        case DataLookupError::NoRecordType:
            return "no record class for the table";
        case DataLookupError::RowTooShort:
            return "the row is too short for its record";
    }
    return "unknown error";
}

bool GameDataTables::ReadCsvFiles(CSVReader& reader, const TextLoader& load) {
    csvFileDicts.clear();
    for (std::string_view name : csvFileNames) {
        const std::string path = std::string(kResourceFolder) + std::string(name);
        const std::optional<std::string> text = load ? load(path) : std::nullopt;
        if (!text || text->empty())
            spdlog::error("Table {}: no text at {}; it is registered without rows", name, path);
        // Absent text goes in as an empty view and does not stop the loop. A refused table does,
        // leaving the earlier tables registered and the later ones absent.
        if (!LoadTable(reader, name, text ? std::string_view(*text) : std::string_view{})) {
            spdlog::error("Loading of the tables stopped at {}", name);
            return false;
        }
    }
    return true;
}

bool GameDataTables::LoadTable(CSVReader& reader, std::string_view name, std::string_view text) {
    // Erased first so that a refused text leaves no old table under the name, and because emplace
    // below would keep an existing entry.
    csvFileDicts.erase(std::string(name));
    std::vector<std::string> names;
    std::vector<std::string> types;
    std::shared_ptr<const CsvTable> table = reader.LoadFile(text, names, types, name);
    // LoadFile returns null for an empty text as well as for a repeated key; testing the text
    // separates the two, and only the empty one gets a table without rows.
    if (!table && !text.empty()) return false;
    if (!table) table = std::make_shared<CsvTable>();
    csvFileDicts.emplace(std::string(name), std::move(table));
    return true;
}

const CsvTable* GameDataTables::Table(std::string_view name) const {
    const auto it = csvFileDicts.find(name);
    return it == csvFileDicts.end() ? nullptr : it->second.get();
}

DataLookup<> GameDataTables::GetCurrentData(GameDataType type, std::string_view id) const {
    DataLookup<> result;
    const std::string_view tableName = EnumName(type).value_or("");
    const CsvTable* table = Table(tableName);
    if (!table) {
        spdlog::error("GetCurrentData: no table {} is loaded (looking for '{}')",
                      tableName.empty() ? "of that type" : tableName, id);
        result.error = DataLookupError::UnknownTable;
        return result;
    }
    const CsvRow* row = table->Find(id);
    if (!row) {
        spdlog::error("GetCurrentData: table {} has no row '{}'", tableName, id);
        result.error = DataLookupError::UnknownId;
        return result;
    }
    const RecordType* recordType = RecordRegistry::Find(tableName);
    if (!recordType) {
        spdlog::error("GetCurrentData: no record class for table {}", tableName);
        result.error = DataLookupError::NoRecordType;
        return result;
    }

    std::unique_ptr<VOXA_GameData> record = recordType->create();
    // Counts cells, not properties, and the two drift apart at skipped cells. With the row
    // 7,NOTVAR,12 and two assignable properties, the first reads 7 from cell 0 and the second
    // passes cell 1 and reads 12 from cell 2.
    std::size_t cursor = 0;
    for (const PropertySetter& property : recordType->properties) {
        // The skip looks at the row's own cell, not at the type line.
        while (cursor < row->size() && (*row)[cursor] == kSkipCell)
            ++cursor;
        // A property without a setter stores nothing but still uses up one cell, so the properties
        // after it stay in line with their columns.
        if (property.assign) {
            if (cursor >= row->size()) {
                spdlog::error("GetCurrentData: row '{}' of table {} ends before {} (column {})", id,
                              tableName, property.name, cursor);
                result.error = DataLookupError::RowTooShort;
                return result;
            }
            const std::string& cell = (*row)[cursor];
            // A first cell containing "story" is a text key, so a setter that refuses it is not
            // reported as unreadable.
            const bool storyKey = cursor == 0 && cell.find(kStoryKey) != std::string::npos;
            if (!property.assign(*record, cell) && !storyKey) {
                spdlog::error(
                    "Table {} row '{}' column {} ({}): '{}' is not {}", tableName, id, cursor + 1,
                    property.name, cell,
                    property.kind == PropertyKind::Bool ? "true or false" : "a whole number");
                // An unreadable cell does not end the lookup; the record is still returned, so
                // callers learn of it from this list and not from the error.
                result.unreadable.push_back(
                    {cursor, property.name, property.typeKeyword, std::string(cell)});
            }
        }
        ++cursor;
    }
    result.record = std::move(record);
    return result;
}

int GameDataTables::LevelRowCount() const {
    const CsvTable* table = Table(*EnumName(GameDataType::Level));
    return table ? static_cast<int>(table->DataRowCount()) : 0;
}

// Counts up from key "1" to the first one absent, so a gap ends it: rows 1, 2 and 4 give 2.
// LevelRowCount counts each data row instead.
int GameDataTables::NumberedLevelCount() const {
    const CsvTable* table = Table(*EnumName(GameDataType::Level));
    if (!table) return 0;
    int count = 0;
    while (table->Contains(std::to_string(count + 1)))
        ++count;
    return count;
}

// Keys come back in file order. Calling front() needs no check because CsvTable::Add refuses empty
// rows.
std::vector<std::string> GameDataTables::StoryLevelKeys() const {
    std::vector<std::string> keys;
    if (const CsvTable* table = Table(*EnumName(GameDataType::Level)))
        for (const CsvRow& row : table->Rows())
            if (row.front().find(kStoryKey) != std::string::npos) keys.push_back(row.front());
    return keys;
}
