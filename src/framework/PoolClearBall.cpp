#include "framework/PoolClearBall.h"

#include "engine/core/SceneObject.h"
#include "framework/VOXA_WObjectPool.h"

void PoolClearBall::OnStart() {
    StartSequence(RecycleLater());
}

engine::Sequence PoolClearBall::RecycleLater() {
    co_await engine::WaitSeconds(kLifeSec);
    if (VOXA_WObjectPool* pool = VOXA_WObjectPool::Instance()) pool->RecycleObj(Owner());
}
