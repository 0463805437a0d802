#pragma once

#include <string>
#include <variant>

namespace engine {

// The alternatives keep the order of SettingType, so a value's index is its type.
enum class SettingType { Int, Float, String };

using SettingValue = std::variant<int, float, std::string>;

inline SettingType TypeOf(const SettingValue& value) {
    return static_cast<SettingType>(value.index());
}

struct SettingEntry {
    std::string key;
    SettingType type;
    SettingValue value;

    friend bool operator==(const SettingEntry&, const SettingEntry&) = default;
};

}  // namespace engine
