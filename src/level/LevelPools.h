#pragma once

#include <string_view>

namespace engine {
class SceneObject;
class SpawnPool;
class Transform;
}  // namespace engine

// The four spawn pools the tower is made of, and the two moves every level piece makes: out of
// its pool by template name, and back again.
namespace LevelPools {

inline constexpr std::string_view kFloors = "Floors";
inline constexpr std::string_view kGrounds = "Grounds";
inline constexpr std::string_view kGroundObjs = "GroundObjs";
inline constexpr std::string_view kParticles = "Particles";

// An instance of the template named `templateName` (from the game's template cache) out of the
// pool `poolName`, active, under `parent`, named after the template. Null (logged) when the pool
// or the template is missing.
engine::SceneObject* Spawn(std::string_view poolName, std::string_view templateName,
                           engine::Transform& parent);
// Gives `instance` back to the pool `poolName` under the pool's own object; false (logged) when
// there is no such pool or the instance is not out of it.
bool Despawn(std::string_view poolName, engine::SceneObject& instance);

}  // namespace LevelPools
