/*
 * Registers the game's components with the engine in one call, some directly by type and the
 * others through the function of their group. A class registered directly needs its header here,
 * because it is a template argument.
 */
#include "game/GameComponents.h"

#include "data/DataSetter.h"
#include "engine/core/Component.h"
#include "framework/PoolClearBall.h"
#include "game/LoadScene.h"
#include "game/LogoScene.h"
#include "game/VOXA_GameLoader.h"
#include "level/LevelComponents.h"
#include "player/PlayerComponents.h"
#include "presentation/PresentationComponents.h"
#include "ui/ScreenComponents.h"

void RegisterGameComponents() {
    engine::RegisterComponent<DataSetter>();
    engine::RegisterComponent<PoolClearBall>();
    RegisterLevelComponents();
    RegisterPlayerComponents();
    RegisterPresentationComponents();
    RegisterScreenComponents();
    engine::RegisterComponent<LogoScene>();
    engine::RegisterComponent<LoadScene>();
    engine::RegisterComponent<VOXA_GameLoader>();
}
