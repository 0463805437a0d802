/*
 * Returns a "VFX_Fog" object to the particle pool on contact and ignores other tags; at creation
 * it also keeps the pool's transform, left unset when no such pool exists.
 */
#include "level/RecycleTrigger.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/pool/SpawnPools.h"
#include "level/LevelPools.h"

VOXA_DEFINE_COMPONENT(RecycleTrigger)

void RecycleTrigger::OnCreate() {
    if (engine::SpawnPool* pool = engine::SpawnPools::Find(LevelPools::kParticles))
        particlePool = &pool->GetTransform();
}

void RecycleTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag("VFX_Fog")) return;
    LevelPools::Despawn(LevelPools::kParticles, other.Owner());
}
