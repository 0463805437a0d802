/*
 * Takes the previous store out of Settings before installing the new one, so nested scopes must
 * end in reverse order to restore the right store.
 */
#include "engine/settings/ScopedSettings.h"

#include "engine/settings/SettingsStore.h"

namespace engine {

ScopedSettings::ScopedSettings() : ScopedSettings(SettingsStore::InMemory()) {}

ScopedSettings::ScopedSettings(std::unique_ptr<SettingsStore> store)
    : store_(store.get()), previous_(Settings::Uninstall()) {
    Settings::Install(std::move(store));
}

ScopedSettings::~ScopedSettings() {
    Settings::Install(std::move(previous_));
}

}  // namespace engine
