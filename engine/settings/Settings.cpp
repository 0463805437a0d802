/*
 * Holds the process-wide settings store and forwards each read and write to it. The forwarding
 * calls go through Current, which chooses between the installed store and an in-memory fallback on
 * every call, so a change of store takes effect at once.
 */
#include "engine/settings/Settings.h"

#include <spdlog/spdlog.h>

#include "engine/settings/SettingsStore.h"

namespace engine {
namespace {

std::unique_ptr<SettingsStore>& Installed() {
    // Touching the logger first makes it outlive the store, which may log as it closes at exit.
    [[maybe_unused]] static const bool loggerFirst = (spdlog::default_logger_raw(), true);
    static std::unique_ptr<SettingsStore> store;
    return store;
}

// Created on first use and kept until exit. Values written here are not carried into a store
// installed later.
SettingsStore& Fallback() {
    static std::unique_ptr<SettingsStore> store = SettingsStore::InMemory();
    return *store;
}

}  // namespace

SettingsStore& Settings::Current() {
    return Installed() ? *Installed() : Fallback();
}

// Destroys the store it replaces, so references from Current must not be kept across this call.
// Null is accepted and brings the fallback back.
void Settings::Install(std::unique_ptr<SettingsStore> store) {
    Installed() = std::move(store);
}

std::unique_ptr<SettingsStore> Settings::Uninstall() {
    // Moving from a unique_ptr leaves it null, so Current uses the fallback afterwards.
    return std::move(Installed());
}

bool Settings::HasKey(std::string_view key) {
    return Current().HasKey(key);
}

int Settings::GetInt(std::string_view key, int defaultValue) {
    return Current().GetInt(key, defaultValue);
}

float Settings::GetFloat(std::string_view key, float defaultValue) {
    return Current().GetFloat(key, defaultValue);
}

std::string Settings::GetString(std::string_view key, std::string defaultValue) {
    return Current().GetString(key, std::move(defaultValue));
}

void Settings::SetInt(std::string_view key, int value) {
    Current().SetInt(key, value);
}

void Settings::SetFloat(std::string_view key, float value) {
    Current().SetFloat(key, value);
}

void Settings::SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
}

}  // namespace engine
