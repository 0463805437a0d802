/*
 * Registers the level's component classes in one call, which has to come before templates that
 * name them are used.
 */
#include "level/LevelComponents.h"

#include "level/AnimResetter.h"
#include "level/ChildCollider.h"
#include "level/Diamond.h"
#include "level/FloorCtrl.h"
#include "level/GirlBall.h"
#include "level/Ground.h"
#include "level/InvincibleCapsule.h"
#include "level/RecycleTrigger.h"
#include "level/Thorn.h"
#include "level/VOXA_RotateCtrl.h"
#include "level/VOXA_TerrainManager.h"

void RegisterLevelComponents() {
    // The base class of FloorCtrl, Ground, InvincibleCapsule and GirlBall is registered as a
    // component in its own right; a new class needs its own line here.
    engine::RegisterComponent<VOXA_ItemObject>();
    engine::RegisterComponent<FloorCtrl>();
    engine::RegisterComponent<Ground>();
    engine::RegisterComponent<ChildCollider>();
    engine::RegisterComponent<AnimResetter>();
    engine::RegisterComponent<Thorn>();
    engine::RegisterComponent<Diamond>();
    engine::RegisterComponent<InvincibleCapsule>();
    engine::RegisterComponent<GirlBall>();
    engine::RegisterComponent<RecycleTrigger>();
    engine::RegisterComponent<VOXA_RotateCtrl>();
    engine::RegisterComponent<VOXA_TerrainManager>();
}
