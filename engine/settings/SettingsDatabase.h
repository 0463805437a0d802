#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/settings/SettingEntry.h"
#include "engine/settings/Sqlite.h"
#include "engine/settings/WalCheckpointer.h"

namespace engine {

using SettingMap = std::map<std::string, SettingValue, std::less<>>;

// The SQLite file behind a settings store. Used by one thread only; its checkpointer works on a
// connection of its own.
class SettingsDatabase {
public:
    // Opens the file for writing, creating it and its folder when missing, and loads its values.
    // A damaged file is moved aside first, with its log, as it was found; the values that could
    // still be read from it are carried over into the fresh file. Returns null when the file
    // cannot be written; the values are then still loaded when the file can be read. Every
    // problem is logged here.
    static std::unique_ptr<SettingsDatabase> Open(const std::filesystem::path& file,
                                                  SettingMap& values);
    ~SettingsDatabase();  // stops the checkpointer, checkpoints once and closes
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // Commits one value as its own transaction; on failure `error` says why.
    bool Save(std::string_view key, const SettingValue& value, std::string& error);

    static constexpr int kSchemaVersion = 1;

private:
    enum class Failure { None, Damaged, NotWritable, NewerSchema };
    struct Outcome {
        Failure failure = Failure::None;
        std::string reason;
    };

    explicit SettingsDatabase(std::filesystem::path file);
    Outcome Connect(SettingMap& values);
    Outcome Inspect(bool& needsSchema);
    Outcome Configure();
    Outcome CreateSchema();
    SettingMap ReadableValues();
    void CarryOver(const SettingMap& readable, SettingMap& values);
    void StartCheckpointer();
    void Disconnect();
    void DisconnectKeepingLog();
    static Outcome FailureOf(const sqlite::Status& status);
    // Logs why the file is not used and loads what can still be read from it.
    static void GiveUp(const std::filesystem::path& file, const Outcome& outcome,
                       SettingMap& values);
    static bool MoveDamagedAside(const std::filesystem::path& file, const std::string& reason);
    static void LoadReadOnly(const std::filesystem::path& file, SettingMap& values);

    std::filesystem::path file_;
    sqlite::Connection db_;
    sqlite::Statement upsert_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
};

}  // namespace engine
