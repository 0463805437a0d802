#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings/SettingEntry.h"

namespace engine {

class SettingsDatabase;

// Persistent keys holding one int, float or string each. Reads come from memory; every write
// is committed to the file at once as its own transaction. Used by the main thread only.
class SettingsStore {
public:
    // Opens or creates the store file (its folder is created). Never fails: on any error it
    // logs and goes on with values in memory.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file);
    static std::unique_ptr<SettingsStore> InMemory();
    ~SettingsStore();  // checkpoints and closes
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool HasKey(std::string_view key) const;
    // A key stored with another type reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string defaultValue = {}) const;
    // A write with another type replaces the key's value and type.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);  // NaN is refused: the file cannot hold it
    void SetString(std::string_view key, std::string_view value);

    std::vector<SettingEntry> All() const;  // sorted by key
    // False while writes only reach memory. After a failed write (a full disk) every later
    // write tries again to save what is held back, and the store is persistent again once
    // that succeeds.
    bool IsPersistent() const;
    const std::filesystem::path& File() const;

    // Called once per write after it is committed to the file (never for one kept in memory
    // only, nor before the commit returned), so whatever it records is surely in the file.
    using CommitListener = std::function<void(std::string_view key, const SettingValue& value)>;
    void SetCommitListener(CommitListener listener);

private:
    explicit SettingsStore(std::filesystem::path file);
    void Set(std::string_view key, SettingValue value);
    void Persist(const std::string& key);
    bool Save(const std::string& key, std::string& error);
    bool SaveHeldBack();
    template <typename T>
    const T* Find(std::string_view key) const;

    std::filesystem::path file_;
    std::map<std::string, SettingValue, std::less<>> values_;
    std::unique_ptr<SettingsDatabase> database_;   // null in memory and when the file is unusable
    std::set<std::string, std::less<>> heldBack_;  // written to memory, not yet to the file
    bool failureReported_ = false;
    CommitListener onCommitted_;
};

}  // namespace engine

// The facade and helpers come with the store, so that one include serves every user.
#include "engine/settings/DataDir.h"
#include "engine/settings/ScopedSettings.h"
#include "engine/settings/Settings.h"
