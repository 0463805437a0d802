#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

using CsvRow = std::vector<std::string>;

// The lines of one table, each stored under its first cell, in the order of the file (the
// three header lines first). Keys are unique.
class CsvTable {
public:
    static constexpr std::size_t kHeaderLines = 3;

    explicit CsvTable(std::string name = {})
        : name_(name.empty() ? "(unnamed)" : std::move(name)) {}

    // The table's name, for messages ("(unnamed)" when it was read without one).
    const std::string& Name() const { return name_; }

    // False, and nothing stored, when the row is empty or its key is already taken.
    bool Add(CsvRow row);

    const CsvRow* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // Every stored line in file order, header lines included.
    const std::vector<CsvRow>& Rows() const { return rows_; }
    std::size_t Size() const { return rows_.size(); }
    // Stored lines minus the three header lines; never below zero.
    std::size_t DataRowCount() const;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };

    std::string name_;
    std::vector<CsvRow> rows_;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};
