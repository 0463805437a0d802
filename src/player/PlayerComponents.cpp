/*
 * Registers the ball's component type with the engine in one call.
 */
#include "player/PlayerComponents.h"

#include "engine/core/Component.h"
#include "player/VOXA_PlayerBall.h"

void RegisterPlayerComponents() {
    engine::RegisterComponent<VOXA_PlayerBall>();
}
