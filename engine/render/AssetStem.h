#pragma once

#include <string>
#include <string_view>

namespace engine {

// An asset's name: its file name without folder and suffixes ("VOXA/Textures/ball.png" is "ball").
inline std::string AssetStem(std::string_view path) {
    std::string_view name = path.substr(path.find_last_of('/') + 1);
    return std::string(name.substr(0, name.find('.')));
}

}  // namespace engine
