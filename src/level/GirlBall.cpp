/*
 * Tells the global manager that the balls combine, then returns the object to its pool; without a
 * manager it still goes back.
 */
#include "level/GirlBall.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/pool/SpawnPools.h"
#include "game/VOXA_GlobalManager.h"
#include "level/LevelPools.h"

VOXA_DEFINE_COMPONENT(GirlBall)

void GirlBall::OnCreate() {
    if (engine::SpawnPool* pool = engine::SpawnPools::Find(LevelPools::kGroundObjs))
        poolParent = &pool->GetTransform();
}

void GirlBall::OnChildTriggerEnter() {
    if (VOXA_GlobalManager* global = VOXA_GlobalManager::Instance()) global->CombineBalls();
    LevelPools::Despawn(LevelPools::kGroundObjs, Owner());
}
