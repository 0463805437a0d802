#include "engine/settings/SettingsDatabase.h"

#include <spdlog/spdlog.h>

#include <cctype>
#include <climits>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/settings/Quarantine.h"

namespace engine {
namespace {

// WITHOUT ROWID: the key is the only way rows are ever found.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS settings("
    "  key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version=1;"
    "COMMIT;";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, type, value FROM settings";

std::optional<SettingValue> ColumnValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
    const int storage = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int64(row, 1)) {
        case static_cast<int>(SettingType::Int): {
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (storage != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) break;
            return SettingValue(static_cast<int>(value));
        }
        case static_cast<int>(SettingType::Float):
            if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) break;
            return SettingValue(static_cast<float>(sqlite3_column_double(row, 2)));
        case static_cast<int>(SettingType::String): {
            if (storage != SQLITE_TEXT) break;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            return SettingValue(std::string(text, sqlite3_column_bytes(row, 2)));
        }
    }
    return std::nullopt;
}

// A row this version cannot read is skipped, not dropped: it stays in the file until the game
// writes that key again.
sqlite::Status LoadRows(sqlite3* db, const std::filesystem::path& file, SettingMap& values) {
    sqlite::Status status;
    sqlite::Statement select = sqlite::Prepare(db, kSelectAll, status);
    if (!select) return status;
    int code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(select.get(), 0));
        if (auto value = ColumnValue(select.get()))
            values.insert_or_assign(std::move(key), std::move(*value));
        else
            spdlog::warn("Settings store '{}': key '{}' holds a value of no known type; ignored",
                         file.string(), key);
    }
    return code == SQLITE_DONE ? sqlite::Status{} : sqlite::LastError(db, code);
}

constexpr const char* kNoTable = "no settings table";

// A column of the settings table as this version writes it; a declared type is matched without
// regard to case, and the value column declares none, so that every value keeps its storage.
struct ColumnLayout {
    const char* name;
    const char* type;
    bool primaryKey;
};
constexpr ColumnLayout kColumns[] = {
    {"key", "TEXT", true}, {"type", "INTEGER", false}, {"value", "", false}};

std::string Lowered(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Nothing when the settings table has the layout this version reads and writes, else what is
// wrong with it (kNoTable when there is none).
std::optional<std::string> LayoutProblem(sqlite3* db, sqlite::Status& status) {
    const auto kind = sqlite::QueryText(
        db, "SELECT type FROM sqlite_schema WHERE name = 'settings' COLLATE NOCASE", status);
    if (!status.Ok()) return std::nullopt;
    if (!kind) return std::string(kNoTable);
    if (Lowered(*kind) != "table") return "'settings' is a " + *kind + ", not a table";

    sqlite::Statement columns =
        sqlite::Prepare(db, "SELECT name, type, pk FROM pragma_table_info('settings')", status);
    if (!columns) return std::nullopt;
    std::string found;
    bool matches = true;
    std::size_t count = 0;
    int code;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const auto text = [&](int i) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), i));
            return std::string(t ? t : "");
        };
        const std::string name = text(0), type = text(1);
        const bool primaryKey = sqlite3_column_int(columns.get(), 2) != 0;
        found += fmt::format("{}{} {}{}", found.empty() ? "" : ", ", name,
                             type.empty() ? "(no type)" : type, primaryKey ? " primary key" : "");
        if (count < std::size(kColumns)) {
            const ColumnLayout& want = kColumns[count];
            matches = matches && Lowered(name) == want.name &&
                      Lowered(type) == Lowered(want.type) && primaryKey == want.primaryKey;
        }
        ++count;
    }
    if (code != SQLITE_DONE) {
        status = sqlite::LastError(db, code);
        return std::nullopt;
    }
    if (matches && count == std::size(kColumns)) return std::nullopt;
    return "the settings table has another layout (" + found +
           "), this game needs (key TEXT primary key, type INTEGER, value (no type))";
}

int OnWalCommit(void* checkpointer, sqlite3*, const char*, int walPages) {
    static_cast<WalCheckpointer*>(checkpointer)->NoteCommit(walPages);
    return SQLITE_OK;
}

}  // namespace

SettingsDatabase::SettingsDatabase(std::filesystem::path file) : file_(std::move(file)) {}

SettingsDatabase::~SettingsDatabase() {
    if (checkpointer_) {
        sqlite3_wal_hook(db_.get(), nullptr, nullptr);
        checkpointer_.reset();
        const int code = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                                   nullptr, nullptr);
        if (code != SQLITE_OK && (code & 0xff) != SQLITE_BUSY)
            spdlog::warn("Settings store '{}': final checkpoint failed: {}", file_.string(),
                         sqlite3_errmsg(db_.get()));
    }
    Disconnect();
}

std::unique_ptr<SettingsDatabase> SettingsDatabase::Open(const std::filesystem::path& file,
                                                         SettingMap& values) {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(file, ec);
    if (ec) path = file;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        spdlog::error(
            "Settings store '{}' cannot be created: its folder cannot be made ({}); "
            "changes this session are kept in memory only",
            path.string(), ec.message());
        return nullptr;
    }

    std::unique_ptr<SettingsDatabase> database(new SettingsDatabase(path));
    Outcome outcome = database->Connect(values);
    // What still reads from a damaged file; without a usable file it is kept in memory.
    SettingMap readable;
    if (outcome.failure == Failure::Damaged) {
        readable = database->ReadableValues();
        database->DisconnectKeepingLog();
        values.clear();
        if (!MoveDamagedAside(path, outcome.reason)) {
            values = std::move(readable);
            return nullptr;
        }
        outcome = database->Connect(values);
        if (outcome.failure == Failure::None) database->CarryOver(readable, values);
    }
    if (outcome.failure == Failure::None) {
        database->StartCheckpointer();
        return database;
    }

    database->Disconnect();
    values.clear();
    GiveUp(path, outcome, values);
    values.merge(readable);
    return nullptr;
}

void SettingsDatabase::GiveUp(const std::filesystem::path& file, const Outcome& outcome,
                              SettingMap& values) {
    switch (outcome.failure) {
        case Failure::NotWritable:
            spdlog::error(
                "Settings store '{}' cannot be written ({}); changes this session are "
                "kept in memory only",
                file.string(), outcome.reason);
            LoadReadOnly(file, values);
            break;
        case Failure::NewerSchema:
            spdlog::error(
                "Settings store '{}' was written by a newer version of the game ({}); "
                "it is left untouched and changes this session are kept in memory only",
                file.string(), outcome.reason);
            break;
        default:
            spdlog::error(
                "Settings store '{}' is still unusable after the damaged file was moved "
                "aside ({}); changes this session are kept in memory only",
                file.string(), outcome.reason);
            break;
    }
}

bool SettingsDatabase::Save(std::string_view key, const SettingValue& value, std::string& error) {
    sqlite3_stmt* statement = upsert_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value))
        sqlite3_bind_int(statement, 3, *i);
    else if (const float* f = std::get_if<float>(&value))
        sqlite3_bind_double(statement, 3, *f);
    else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    // Autocommit: the statement is its own transaction. In WAL mode with synchronous=NORMAL a
    // commit is in the log (the operating system's cache) when step returns, which survives the
    // process being killed at any moment; only a power cut may lose the last commits.
    const int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) error = sqlite3_errmsg(db_.get());
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

SettingsDatabase::Outcome SettingsDatabase::Connect(SettingMap& values) {
    sqlite::Status status;
    db_ = sqlite::Open(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                       status);
    if (!db_) return FailureOf(status);
    if (sqlite3_db_readonly(db_.get(), "main") == 1)
        return {Failure::NotWritable, "the file is read-only"};
    sqlite3_busy_timeout(db_.get(), 2000);  // another game process on the same file
    bool needsSchema = false;
    if (Outcome outcome = Inspect(needsSchema); outcome.failure != Failure::None) return outcome;
    if (Outcome outcome = Configure(); outcome.failure != Failure::None) return outcome;
    if (needsSchema)
        if (Outcome outcome = CreateSchema(); outcome.failure != Failure::None) return outcome;

    upsert_ = sqlite::Prepare(db_.get(), kUpsert, status);
    if (!upsert_) return {Failure::Damaged, "unexpected table layout: " + status.message};
    status = LoadRows(db_.get(), file_, values);
    if ((status.code & 0xff) == SQLITE_ERROR)
        return {Failure::Damaged, "unexpected table layout: " + status.message};
    return status.Ok() ? Outcome{} : FailureOf(status);
}

// Reads only: a file that is damaged, of a newer version or no store of ours is left as it was
// found, so that what is moved aside or left alone holds exactly what was there.
SettingsDatabase::Outcome SettingsDatabase::Inspect(bool& needsSchema) {
    sqlite::Status status;
    const auto integrity = sqlite::QueryText(db_.get(), "PRAGMA integrity_check", status);
    if (!status.Ok()) return FailureOf(status);
    if (integrity != "ok")
        return {Failure::Damaged, "integrity check: " + integrity.value_or("no answer")};

    const auto version = sqlite::QueryText(db_.get(), "PRAGMA user_version", status);
    if (!status.Ok()) return FailureOf(status);
    const int found = version ? std::atoi(version->c_str()) : 0;
    if (found > kSchemaVersion)
        return {Failure::NewerSchema,
                fmt::format("schema version {}, this game reads {}", found, kSchemaVersion)};
    const std::optional<std::string> layout = LayoutProblem(db_.get(), status);
    if (!status.Ok()) return FailureOf(status);
    if (layout && *layout != kNoTable) return {Failure::Damaged, *layout};
    needsSchema = found < kSchemaVersion || layout;
    return {};
}

SettingsDatabase::Outcome SettingsDatabase::Configure() {
    sqlite::Status status;
    const auto mode = sqlite::QueryText(db_.get(), "PRAGMA journal_mode=WAL", status);
    if (!status.Ok()) return FailureOf(status);
    if (mode != "wal")
        return {Failure::NotWritable,
                "no write-ahead log possible (journal mode " + mode.value_or("unknown") + ")"};
    // synchronous=NORMAL is durable against a killed process in WAL mode (see Save). The
    // checkpointer thread copies the log back, so no commit here ever runs a checkpoint. A log
    // grown by a storm of writes is cut back to the size limit when it starts over.
    status = sqlite::Exec(db_.get(),
                          "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;"
                          "PRAGMA journal_size_limit=16777216;");
    return status.Ok() ? Outcome{} : FailureOf(status);
}

SettingsDatabase::Outcome SettingsDatabase::CreateSchema() {
    const sqlite::Status status = sqlite::Exec(db_.get(), kCreateSchema);
    if (status.Ok()) return {};
    sqlite::Exec(db_.get(), "ROLLBACK");
    return FailureOf(status);
}

// The rows of a damaged store that still read well, up to the first damaged page. A table of
// another layout holds no values of ours.
SettingMap SettingsDatabase::ReadableValues() {
    SettingMap found;
    sqlite::Status status;
    if (!db_ || LayoutProblem(db_.get(), status) || !status.Ok()) return found;
    LoadRows(db_.get(), file_, found);
    return found;
}

// The damaged file keeps every byte it had; what could be read from it also goes on in the fresh
// store, so that a damaged page costs the player only the values it held.
void SettingsDatabase::CarryOver(const SettingMap& readable, SettingMap& values) {
    if (readable.empty()) return;
    std::size_t kept = 0;
    std::string error;
    for (const auto& [key, value] : readable) {
        if (!Save(key, value, error)) {
            spdlog::error("Settings store '{}': key '{}' could not be carried over ({})",
                          file_.string(), key, error);
            continue;
        }
        values.insert_or_assign(key, value);
        ++kept;
    }
    spdlog::warn(
        "Settings store '{}': {} values that could still be read from the damaged file were "
        "carried over into the fresh store",
        file_.string(), kept);
}

void SettingsDatabase::StartCheckpointer() {
    checkpointer_ = std::make_unique<WalCheckpointer>(file_, WalCheckpointer::Options{});
    sqlite3_wal_hook(db_.get(), &OnWalCommit, checkpointer_.get());
}

void SettingsDatabase::Disconnect() {
    upsert_.reset();
    db_.reset();
}

// Closing the last connection would copy the log into the file, so that the file moved aside
// would no longer be the damaged bytes; the log stays a file of its own and moves with it.
void SettingsDatabase::DisconnectKeepingLog() {
    std::error_code ec;
    const auto logSize = std::filesystem::file_size(file_.string() + "-wal", ec);
    // An empty log holds nothing to keep; closing removes it and its index.
    if (db_ && !ec && logSize > 0)
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Disconnect();
}

SettingsDatabase::Outcome SettingsDatabase::FailureOf(const sqlite::Status& status) {
    return {status.IsDamage() ? Failure::Damaged : Failure::NotWritable, status.message};
}

bool SettingsDatabase::MoveDamagedAside(const std::filesystem::path& file,
                                        const std::string& reason) {
    std::error_code ec;
    const auto target = MoveAside(file, ec);
    if (!target) {
        spdlog::error(
            "Settings store '{}' is damaged ({}) and cannot be moved aside ({}); it is "
            "left untouched and changes this session are kept in memory only",
            file.string(), reason, ec.message());
        return false;
    }
    spdlog::error("Settings store '{}' is damaged ({}); moved it to '{}' and started a fresh store",
                  file.string(), reason, target->string());
    return true;
}

void SettingsDatabase::LoadReadOnly(const std::filesystem::path& file, SettingMap& values) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    sqlite::Status status;
    // A log-mode file in a read-only folder opens only as immutable (without its index file).
    for (const bool immutable : {false, true}) {
        sqlite::Connection db =
            immutable ? sqlite::OpenImmutable(file, status)
                      : sqlite::Open(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, status);
        if (!db) continue;
        const auto tables = sqlite::QueryText(
            db.get(), "SELECT count(*) FROM sqlite_schema WHERE name = 'settings'", status);
        if (status.Ok() && tables == "0") return;  // an empty database holds no values
        if (status.Ok()) status = LoadRows(db.get(), file, values);
        if (status.Ok()) return;
        values.clear();
    }
    spdlog::error(
        "Settings store '{}' cannot be read either ({}); the game starts from default "
        "values",
        file.string(), status.message);
}

}  // namespace engine
