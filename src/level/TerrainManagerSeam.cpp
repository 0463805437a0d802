// Stand-ins for the level builder's entry points, so that the game flow links before the
// builder lands. Removed when it does.
#include <spdlog/spdlog.h>

#include "level/VOXA_TerrainManager.h"

void VOXA_TerrainManager::DestroyLevelObjects() {
    spdlog::error("level building is not in this build");
}

void VOXA_TerrainManager::CreateLevel(const std::string& levelID) {
    spdlog::error("level building is not in this build (level \"{}\")", levelID);
}

void VOXA_TerrainManager::CreateInfiniteLevel() {
    spdlog::error("level building is not in this build");
}

void VOXA_TerrainManager::CreateStoryLevel() {
    spdlog::error("level building is not in this build");
}
