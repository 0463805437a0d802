/*
 * Wraps SQLite calls so that smart pointers own the handles and errors come back as a Status. Both
 * ways of opening a file meet in OpenWith. On failure callers get a null handle or an empty
 * optional, with the reason in the status.
 */
#include "engine/settings/Sqlite.h"

#include <fmt/format.h>

#include <cctype>

namespace engine::sqlite {
namespace {

// Works byte by byte, so a space becomes %20 and a question mark %3F, which would otherwise start
// the URI's query part.
std::string PercentEncoded(const std::string& path) {
    std::string out;
    for (const unsigned char c : path) {
        const bool plain =
            std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain)
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

// Relative names are anchored too, so that no name is taken for a URI.
std::string PlainName(const std::filesystem::path& file) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(file, ec);
    if (!ec) return absolute.string();
    // Without an absolute path, a name such as :memory: becomes ./:memory: and still means a file.
    return file.is_absolute() ? file.string() : (std::filesystem::path(".") / file).string();
}

Connection OpenWith(const std::string& name, int flags, Status& status) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    // SQLite usually returns a handle even when opening fails. Owning it before the check closes
    // it on the early return, after LastError has copied its message.
    Connection db(raw);
    if (code != SQLITE_OK) {
        status = raw ? LastError(raw, code) : Status{code, sqlite3_errstr(code)};
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    status = {};
    return db;
}

}  // namespace

bool Status::IsDamage() const {
    // Extended codes keep the primary code in the low byte: 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Connection Open(const std::filesystem::path& file, int flags, Status& status) {
    return OpenWith(PlainName(file), flags & ~SQLITE_OPEN_URI, status);
}

Connection OpenImmutable(const std::filesystem::path& file, Status& status) {
    const std::string uri = "file:" + PercentEncoded(PlainName(file)) + "?immutable=1";
    return OpenWith(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, status);
}

Status Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    Status status{code, message ? message : ""};
    sqlite3_free(message);
    if (code != SQLITE_OK) status.code = sqlite3_extended_errcode(db);
    return status;
}

Statement Prepare(sqlite3* db, const char* sql, Status& status) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement statement(raw);
    status = code == SQLITE_OK ? Status{} : LastError(db, code);
    return code == SQLITE_OK ? std::move(statement) : nullptr;
}

// An empty result with an Ok status means there was no row; otherwise the status holds the error.
// A NULL column gives an empty string. The text is copied because it dies with the statement.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, Status& status) {
    Statement statement = Prepare(db, sql, status);
    if (!statement) return std::nullopt;
    const int code = sqlite3_step(statement.get());
    if (code == SQLITE_ROW) {
        status = {};
        const auto* text = sqlite3_column_text(statement.get(), 0);
        return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
    }
    status = code == SQLITE_DONE ? Status{} : LastError(db, code);
    return std::nullopt;
}

Status LastError(sqlite3* db, int code) {
    // The caller's code is the fallback when the connection has no error recorded.
    const int extended = sqlite3_extended_errcode(db);
    return {extended != SQLITE_OK ? extended : code, sqlite3_errmsg(db)};
}

}  // namespace engine::sqlite
