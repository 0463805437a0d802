/*
 * Answers reads from an in-memory map and writes each change through to a database when there is
 * one. A setter updates the map first, then Persist commits the key or parks it in heldBack_. Only
 * keys are parked, so a retry writes whatever value the map holds by then. Direct and retried
 * writes both end in Save, which tells the listener after the commit.
 */
#include "engine/settings/SettingsStore.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <exception>

#include "engine/settings/SettingsDatabase.h"

namespace engine {

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

SettingsStore::~SettingsStore() {
    // The members are still alive here, so the database is open for one last try, and the listener
    // can still be called. SaveHeldBack drops each key it saves, which leaves just the lost ones
    // to be logged.
    if (!database_ || heldBack_.empty() || SaveHeldBack()) return;
    std::string keys;
    for (const std::string& key : heldBack_)
        keys += (keys.empty() ? "" : ", ") + key;
    spdlog::error("Settings store '{}': {} changes could not be saved and are lost: {}",
                  file_.string(), heldBack_.size(), keys);
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<SettingsStore> store(new SettingsStore(file));
    try {
        store->database_ = SettingsDatabase::Open(file, store->values_);
    } catch (const std::exception& e) {
        spdlog::error(
            "Settings store '{}' cannot be opened ({}); changes this session are kept "
            "in memory only",
            file.string(), e.what());
        store->database_.reset();
    }
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore({}));
}

template <typename T>
const T* SettingsStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    // Null means either a missing key or a value of another type. With an int 3 stored, HasKey is
    // true, yet GetFloat returns its default because nothing is converted.
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::move(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        spdlog::error("Setting '{}': not a number, not stored; the key keeps its value", key);
        return;
    }
    Set(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

std::vector<SettingEntry> SettingsStore::All() const {
    std::vector<SettingEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_)
        entries.push_back({key, TypeOf(value), value});
    return entries;
}

bool SettingsStore::IsPersistent() const {
    return database_ && heldBack_.empty();
}

const std::filesystem::path& SettingsStore::File() const {
    return file_;
}

void SettingsStore::SetCommitListener(CommitListener listener) {
    onCommitted_ = std::move(listener);
}

// Needs an open database and a key present in values_, and checks neither. Set ensures both, and
// no key is ever removed from the map.
bool SettingsStore::Save(const std::string& key, std::string& error) {
    const SettingValue& value = values_.find(key)->second;
    if (!database_->Save(key, value, error)) return false;
    if (onCommitted_) onCommitted_(key, value);
    return true;
}

void SettingsStore::Set(std::string_view key, SettingValue value) {
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    // The value is already readable when the commit fails. Equal values are not filtered out, so
    // setting the same one again commits and notifies again.
    if (database_) Persist(it->first);
}

void SettingsStore::Persist(const std::string& key) {
    // While anything is held back, a new write joins the set instead of being saved on its own,
    // and the set is saved in key order, not write order. A key set to 3 and then to 5 meanwhile
    // is committed once, as 5.
    if (!heldBack_.empty()) {
        heldBack_.insert(key);
        if (!SaveHeldBack()) return;
        failureReported_ = false;
        spdlog::info(
            "Settings store '{}' can be written again; the held-back changes are "
            "saved",
            file_.string());
        return;
    }
    std::string error;
    if (Save(key, error)) return;
    heldBack_.insert(key);
    if (failureReported_) return;
    // Stays set until everything held back is saved, so a run of failures logs one error.
    failureReported_ = true;
    spdlog::error(
        "Settings store '{}' cannot save '{}' ({}); changes are kept in memory and "
        "saved as soon as the file can be written again",
        file_.string(), key, error);
}

bool SettingsStore::SaveHeldBack() {
    std::string error;
    // A key is erased only after its commit. If a, b and c are held and b fails, a is gone and the
    // next try starts at b.
    while (!heldBack_.empty()) {
        const auto it = heldBack_.begin();
        if (!Save(*it, error)) return false;
        heldBack_.erase(it);
    }
    return true;
}

}  // namespace engine
