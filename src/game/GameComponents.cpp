#include "game/GameComponents.h"

#include "data/DataSetter.h"
#include "engine/core/Component.h"
#include "framework/PoolClearBall.h"
#include "level/LevelComponents.h"

void RegisterGameComponents() {
    engine::RegisterComponent<DataSetter>();
    engine::RegisterComponent<PoolClearBall>();
    RegisterLevelComponents();
}
