#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldCodecFwd.h"

namespace engine {

// How many instances of one template a spawn pool makes when it starts, so that play does not
// pay for the first spawns. In data: {"template": "Floor_Empty", "count": 40}, the template named
// as the pool resolves names for spawning.
struct SpawnPreload {
    std::string templateName;
    int count = 0;
    friend bool operator==(const SpawnPreload&, const SpawnPreload&) = default;
};

template <>
struct FieldCodec<std::vector<SpawnPreload>> {
    static bool Read(const nlohmann::json& j, std::vector<SpawnPreload>& out, FieldReadContext&,
                     std::string& error);
    static nlohmann::json Write(const std::vector<SpawnPreload>& preloads);
    static void Copy(std::vector<SpawnPreload>& dst, const std::vector<SpawnPreload>& src,
                     const CloneMap&) {
        dst = src;
    }
};

}  // namespace engine
