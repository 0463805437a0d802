#include "level/GirlBall.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/pool/SpawnPools.h"
#include "level/LevelPools.h"

VOXA_DEFINE_COMPONENT(GirlBall)

void GirlBall::OnCreate() {
    if (engine::SpawnPool* pool = engine::SpawnPools::Find(LevelPools::kGroundObjs))
        poolParent = &pool->GetTransform();
}

void GirlBall::OnChildTriggerEnter() {
    LevelPools::Despawn(LevelPools::kGroundObjs, Owner());
}
