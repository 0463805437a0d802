/*
 * Stores rows in file order beside a hash index from first cell to row position; adding another
 * row can invalidate pointers that Find returned earlier.
 */
#include "data/CsvTable.h"

bool CsvTable::Add(CsvRow row) {
    if (row.empty()) return false;
    const auto [it, inserted] = index_.try_emplace(row.front(), rows_.size());
    if (!inserted) return false;
    rows_.push_back(std::move(row));
    return true;
}

const CsvRow* CsvTable::Find(std::string_view key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &rows_[it->second];
}

std::size_t CsvTable::DataRowCount() const {
    return rows_.size() > kHeaderLines ? rows_.size() - kHeaderLines : 0;
}
