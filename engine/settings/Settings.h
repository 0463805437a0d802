#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore;

// The process-wide store the game reads and writes. Main thread only.
class Settings {
public:
    static SettingsStore& Current();  // an in-memory store when none was installed
    static void Install(std::unique_ptr<SettingsStore> store);  // takes ownership
    static std::unique_ptr<SettingsStore> Uninstall();          // null when none was installed

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
};

}  // namespace engine
