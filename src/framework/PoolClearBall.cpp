/*
 * Waits out the lifetime in a sequence, then returns the owner to the pool.
 */
#include "framework/PoolClearBall.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "framework/VOXA_WObjectPool.h"

VOXA_DEFINE_COMPONENT(PoolClearBall)

void PoolClearBall::OnStart() {
    StartSequence(RecycleLater());
}

engine::Sequence PoolClearBall::RecycleLater() {
    co_await engine::WaitSeconds(kLifeSec);
    // Looked up after the wait; without a pool nothing happens.
    if (VOXA_WObjectPool* pool = VOXA_WObjectPool::Instance()) pool->RecycleObj(Owner());
}
