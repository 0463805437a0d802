#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CSVReader.h"
#include "data/CsvTable.h"
#include "data/GameDataType.h"
#include "data/VOXA_GameData.h"

enum class DataLookupError { None, UnknownTable, UnknownId, NoRecordType, RowTooShort };

std::string_view DescribeLookupError(DataLookupError error);

// A cell of a record's row that does not read as its property's type (such as "abc" for an
// int); the property holds its fallback (-1 for an int).
struct UnreadableCell {
    std::size_t column = 0;  // 0-based
    std::string_view property;
    std::string_view typeKeyword;
    std::string text;
};

// A record built from a table row, or the reason there is none. Lookups never throw: callers
// test the result and stop what they were building when it is empty.
template <class R = VOXA_GameData>
struct DataLookup {
    std::unique_ptr<R> record;
    DataLookupError error = DataLookupError::None;
    // Cells the record was built past, each logged as an error. The key cell of a story row
    // (one containing "story") reads -1 by rule and is not listed.
    std::vector<UnreadableCell> unreadable;

    explicit operator bool() const { return record != nullptr; }
    R* operator->() const { return record.get(); }
    R& operator*() const { return *record; }
};

// The loaded tables by name (csvFileDicts) and the typed lookup of their rows. The data manager
// owns one and forwards to it.
class GameDataTables {
public:
    static constexpr std::array<std::string_view, 3> csvFileNames{"Level", "Obstacle", "Prop"};
    static constexpr std::string_view kResourceFolder = "VOXA/";

    // The whole text of a resource path such as "VOXA/Level"; absent when there is none.
    using TextLoader = std::function<std::optional<std::string>(const std::string& path)>;

    // Loads the tables in csvFileNames order, replacing what was loaded. A missing or empty text
    // registers its table without rows and loading goes on. A text that repeats a first cell
    // stops the loading: false, and that table and the ones after it are not registered.
    bool ReadCsvFiles(CSVReader& reader, const TextLoader& load);
    // Parses `text` and registers it under `name`; false, with nothing registered under `name`,
    // when the text repeats a first cell. An empty text registers a table without rows.
    bool LoadTable(CSVReader& reader, std::string_view name, std::string_view text);

    const CsvTable* Table(std::string_view name) const;

    // The record of table `type` keyed `id`. UnknownTable or UnknownId when there is no such
    // table or row; RowTooShort when the row ends before the record's last property. Every
    // failure, and every cell that does not read as its property's type, is logged. Each call
    // builds a fresh record.
    DataLookup<> GetCurrentData(GameDataType type, std::string_view id) const;

    template <class R>
    DataLookup<R> Get(std::string_view id) const {
        DataLookup<> found = GetCurrentData(R::kDataType, id);
        DataLookup<R> typed;
        typed.error = found.error;
        typed.unreadable = std::move(found.unreadable);
        if (auto* record = dynamic_cast<R*>(found.record.get())) {
            found.record.release();
            typed.record.reset(record);
        }
        return typed;
    }

    // Data rows of the Level table, story rows included.
    int LevelRowCount() const;
    // N when the Level table holds the numbered rows 1 to N (stopping at the first missing one).
    int NumberedLevelCount() const;
    // Keys of the Level table that contain "story", in table order (header keys included).
    std::vector<std::string> StoryLevelKeys() const;

private:
    std::map<std::string, std::shared_ptr<const CsvTable>, std::less<>> csvFileDicts;
};
