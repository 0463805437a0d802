#pragma once

#include <memory>

namespace engine {

class SettingsStore;

// Installs a store as the process-wide one for its lifetime, then puts the previous one back.
class ScopedSettings {
public:
    ScopedSettings();  // a fresh in-memory store
    explicit ScopedSettings(std::unique_ptr<SettingsStore> store);
    ~ScopedSettings();
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

    SettingsStore& Store() const { return *store_; }

private:
    SettingsStore* store_;                     // owned by Settings while installed
    std::unique_ptr<SettingsStore> previous_;  // null when there was none
};

}  // namespace engine
