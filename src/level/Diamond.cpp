/*
 * Takes a pooled pick-up from spawn to return. The first accepted touch pays diamondNum to the
 * global manager, swaps the model for the effect and starts the sequence that later despawns the
 * object.
 */
#include "level/Diamond.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/pool/SpawnPools.h"
#include "game/VOXA_GlobalManager.h"
#include "level/LevelPools.h"

VOXA_DEFINE_COMPONENT(Diamond)

void Diamond::Describe(engine::TypeBuilder<Diamond>& type) {
    type.Field("modelHolder", &Diamond::modelHolder)
        .Field("acquireEffect", &Diamond::acquireEffect)
        .Field("diamondNum", &Diamond::diamondNum);
}

void Diamond::OnSpawn() {
    if (engine::SpawnPool* pool = engine::SpawnPools::Find(LevelPools::kGroundObjs))
        poolParent = &pool->GetTransform();
    // A reused instance still has its model hidden from the last pick-up, and OnChildTriggerEnter
    // would ignore each touch.
    if (modelHolder) modelHolder->SetActive(true);
    if (acquireEffect) acquireEffect->SetActive(false);
}

void Diamond::OnDespawn() {
    // Ends a pending HideEffectAndLeave, which could otherwise despawn the object again after its
    // reuse.
    StopAllSequences();
}

void Diamond::OnChildTriggerEnter() {
    // Picked up once: the hidden model takes no further contacts.
    if (!modelHolder || !modelHolder->ActiveSelf()) return;
    if (VOXA_GlobalManager* global = VOXA_GlobalManager::Instance()) global->AddDiamond(diamondNum);
    if (acquireEffect) acquireEffect->SetActive(true);
    modelHolder->SetActive(false);
    StartSequence(HideEffectAndLeave());
}

engine::Sequence Diamond::HideEffectAndLeave() {
    co_await engine::WaitSeconds(kEffectSec);
    if (acquireEffect) acquireEffect->SetActive(false);
    LevelPools::Despawn(LevelPools::kGroundObjs, Owner());
}
