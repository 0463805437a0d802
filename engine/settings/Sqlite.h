#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// A thin ownership layer over the SQLite C interface for the settings store.
namespace engine::sqlite {

struct CloseConnection {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using Connection = std::unique_ptr<sqlite3, CloseConnection>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

struct Status {
    int code = SQLITE_OK;
    std::string message;

    bool Ok() const { return code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE; }
    // The file holds something other than an intact database.
    bool IsDamage() const;
};

// Opens a plain file path: an absolute path never reaches SQLite's URI parser, whatever the
// name of the folder. `flags` are SQLITE_OPEN_* flags.
Connection Open(const std::filesystem::path& file, int flags, Status& status);
// Opens by URI; the path is percent-encoded here.
Connection OpenImmutable(const std::filesystem::path& file, Status& status);

Status Exec(sqlite3* db, const char* sql);
Statement Prepare(sqlite3* db, const char* sql, Status& status);
// The first column of the first row of `sql` as text, if the statement yields a row.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, Status& status);
Status LastError(sqlite3* db, int code);

}  // namespace engine::sqlite
