/*
 * Gives the settings tests direct access to a store's file, as raw bytes or through a separate
 * SQLite connection. The SQL helpers open the file, run the text and close again within the call,
 * so no lock is left for the store opened next. Failures are reported to the running test, except
 * in the reading helpers, which answer with an empty string.
 */
#include "tests/engine/settings/StoreFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

namespace voxa::test {

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened ends the range at once and reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir,
                                                     const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
}

void RunSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // ASSERT_EQ leaves this function only, which is why it returns void; the calling test carries
    // on with its next line.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so it must be released with sqlite3_free, which accepts null
    // when there was no error.
    sqlite3_free(error);
    sqlite3_close(db);
}

void RunSqlLeavingLog(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Closing the last connection would normally copy the log into the file and delete it. This
    // switch turns that off, so the log is still there after sqlite3_close.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // WAL mode has to be on before the caller's SQL runs, or no log is written. Automatic
    // checkpoints are turned off as well, since a long script could otherwise move its pages into
    // the file early.
    const std::string all = "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;" + sql;
    char* error = nullptr;
    const int code = sqlite3_exec(db, all.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

void OverwritePage(const std::filesystem::path& file, std::size_t index) {
    constexpr std::size_t kPage = 4096;
    std::string bytes = ReadBytes(file);
    // Page 1 covers bytes 4096 to 8191, so the file needs at least 8192 bytes. A shorter one fails
    // here instead of being written past its end.
    ASSERT_GE(bytes.size(), (index + 1) * kPage);
    // The noise depends on the position alone and is the same in every run: byte 4096 becomes
    // 0xA5, byte 4097 becomes 0xA4.
    for (std::size_t i = index * kPage; i < (index + 1) * kPage; ++i)
        bytes[i] = static_cast<char>(0xA5 ^ i);
    WriteBytes(file, bytes);
}

std::string QuerySql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result;
    // Read-only mode keeps a query from creating a missing file. A failed open or prepare, a
    // result without rows and a NULL column all leave the result empty.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    // SQLite can hand out a connection even when opening fails, so the close stands outside the
    // if.
    sqlite3_close(db);
    return result;
}

}  // namespace voxa::test
