#include "game/GameComponents.h"

#include "data/DataSetter.h"
#include "data/FirstRunDefaults.h"
#include "engine/core/Component.h"
#include "framework/PoolClearBall.h"
#include "level/LevelComponents.h"

void RegisterGameComponents() {
    engine::RegisterComponent<DataSetter>();
    engine::RegisterComponent<FirstRunDefaults>();
    engine::RegisterComponent<PoolClearBall>();
    RegisterLevelComponents();
}
