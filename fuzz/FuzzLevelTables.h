#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace voxa::fuzz {

// The three level tables one input gives: the Level table, optionally followed (after NUL bytes)
// by the Obstacle and Prop tables; a table the input leaves out is the shipped one.
struct LevelTablesInput {
    std::string_view level;
    std::string_view obstacle;
    std::string_view prop;
};

inline std::string ShippedTable(const char* name) {
    std::ifstream in(std::string(VOXA_FUZZ_ASSETS_DIR) + "/VOXA/" + name + ".csv");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The next part of the input, up to a NUL byte or the end.
inline std::string_view TakePart(std::string_view& rest) {
    const std::size_t end = rest.find('\0');
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

inline LevelTablesInput SplitLevelTables(const std::uint8_t* data, std::size_t size) {
    static const std::string shippedObstacle = ShippedTable("Obstacle");
    static const std::string shippedProp = ShippedTable("Prop");
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const auto parts = 1 + std::count(rest.begin(), rest.end(), '\0');
    LevelTablesInput input;
    input.level = TakePart(rest);
    input.obstacle = parts > 1 ? TakePart(rest) : std::string_view(shippedObstacle);
    input.prop = parts > 2 ? TakePart(rest) : std::string_view(shippedProp);
    return input;
}

}  // namespace voxa::fuzz
