#include "level/Ground.h"

#include <spdlog/spdlog.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScratchVector.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/pool/SpawnPools.h"
#include "game/VOXA_GlobalManager.h"
#include "level/AnimResetter.h"
#include "level/LevelPools.h"
#include "level/VOXA_TerrainManager.h"

VOXA_DEFINE_COMPONENT(Ground)

void Ground::Describe(engine::TypeBuilder<Ground>& type) {
    type.Field("breakAnimation", &Ground::breakAnimation)
        .Field("modelTransform", &Ground::modelTransform);
}

void Ground::OnCreate() {
    groundSlots.clear();
    for (engine::Transform* slot : VOXA_TerrainManager::GetGroundSlotList(GetTransform())) {
        groundSlots.emplace_back(slot);
        slot->ReserveChildren(2);  // a prop and an obstacle may share a slot
    }
    if (engine::SpawnPool* pool = engine::SpawnPools::Find(LevelPools::kGrounds))
        poolParent = &pool->GetTransform();
    // Made with the ground, so that handing out a ground made in advance takes no memory.
    if (engine::Transform* model = modelTransform.Get(); model && !vfxHolder) MakeVfxHolder(*model);
}

void Ground::MakeVfxHolder(engine::Transform& model) {
    vfxHolder = &engine::SceneObject::Create("VfxHolder", &model);
    vfxHolder->GetTransform().ReserveChildren(1);  // the ball's splat
}

void Ground::OnSpawn() {
    engine::Transform* model = modelTransform.Get();
    if (!model) return;
    if (!vfxHolder) MakeVfxHolder(*model);  // lost with its model: made again
    engine::SceneObject& holder = *vfxHolder;
    holder.GetTransform().SetParent(model, false);
    holder.GetTransform().SetAsFirstSibling();
    // Effects stuck to the ground keep their own width and depth whatever the model's scale.
    const glm::vec3 parentScale = model->LossyScale();
    holder.GetTransform().SetLocalScale({parentScale.x != 0.0f ? 1.0f / parentScale.x : 1.0f, 1.0f,
                                         parentScale.z != 0.0f ? 1.0f / parentScale.z : 1.0f});
}

void Ground::OnDespawn() {
    eventID.clear();
    ReleaseStuckEffects();
}

void Ground::ReleaseStuckEffects() {
    engine::SceneObject* holder = vfxHolder.Get();
    if (!holder) return;
    // They leave switched off, to the scene's top level: whoever stuck them uses them again (the
    // ball's splat) and they never show on the ground's next floor.
    engine::ScratchVector<engine::Transform*> stuck;
    *stuck = holder->GetTransform().Children();
    for (engine::Transform* effect : *stuck) {
        effect->Owner().SetActive(false);
        effect->SetParent(nullptr, true);
    }
}

void Ground::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag("Player") || eventID.empty()) return;
    if (VOXA_GlobalManager* global = VOXA_GlobalManager::Instance()) global->CallEvent(eventID);
}

void Ground::BreakGround() {
    ReleaseStuckEffects();
    for (const auto& slot : groundSlots) {
        if (!slot) continue;
        // Despawning moves the object away, so take the slot's children first.
        engine::ScratchVector<engine::Transform*> standing;
        *standing = slot->Children();
        for (engine::Transform* object : *standing)
            LevelPools::Despawn(LevelPools::kGroundObjs, object->Owner());
    }
    if (AnimResetter* debris = breakAnimation.Get()) {
        debris->Owner().SetActive(true);
        debris->PlayAnimation();
    }
    LevelPools::Despawn(LevelPools::kGrounds, Owner());
}

void Ground::SetEventID(const std::string& iD) {
    eventID = iD;
    const engine::Transform* parent = GetTransform().Parent();
    spdlog::info("{}'s {} EventID: {}", parent ? parent->Owner().Name() : std::string(),
                 Owner().Name(), iD);
}
