#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Every enumeration whose enumerator names are also data (template names, table names)
// specialises this with one `entries` array listing each value with its name.
template <class E>
struct EnumNameTable;

template <class E>
constexpr std::optional<std::string_view> EnumName(E value) {
    for (const auto& entry : EnumNameTable<E>::entries)
        if (entry.value == value) return entry.name;
    return std::nullopt;
}

template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumNameTable<E>::entries)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

// Tables hold enumerations as whole numbers; a number that names no enumerator is absent.
template <class E>
constexpr std::optional<E> EnumFromInt(long long number) {
    for (const auto& entry : EnumNameTable<E>::entries)
        if (static_cast<long long>(entry.value) == number) return entry.value;
    return std::nullopt;
}

template <class E>
constexpr auto EnumToInt(E value) {
    return static_cast<std::underlying_type_t<E>>(value);
}

template <class E>
constexpr std::size_t EnumCount() {
    return EnumNameTable<E>::entries.size();
}
