#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace voxa::test {

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
// The files of `dir` whose names begin with `prefix`.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir,
                                                     const std::string& prefix);
// Runs SQL on a store file behind the store's back, as another program would.
void RunSql(const std::filesystem::path& file, const std::string& sql);
// The same, leaving what it wrote in the file's write-ahead log (and its index file) beside it,
// as a program does that quits before the log is copied into the file.
void RunSqlLeavingLog(const std::filesystem::path& file, const std::string& sql);
// Overwrites the page at `index` (from 0) of a store file with noise.
void OverwritePage(const std::filesystem::path& file, std::size_t index);
// The first column of the first row of `sql`, as text.
std::string QuerySql(const std::filesystem::path& file, const std::string& sql);

}  // namespace voxa::test
