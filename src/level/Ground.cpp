#include "level/Ground.h"

#include <spdlog/spdlog.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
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
    for (engine::Transform* slot : VOXA_TerrainManager::GetGroundSlotList(GetTransform()))
        groundSlots.emplace_back(slot);
    if (engine::SpawnPool* pool = engine::SpawnPools::Find(LevelPools::kGrounds))
        poolParent = &pool->GetTransform();
}

void Ground::OnSpawn() {
    engine::Transform* model = modelTransform.Get();
    if (!model) return;
    engine::SceneObject& holder = engine::SceneObject::Create("VfxHolder", model);
    holder.GetTransform().SetAsFirstSibling();
    // Effects stuck to the ground keep their own width and depth whatever the model's scale.
    const glm::vec3 parentScale = model->LossyScale();
    holder.GetTransform().SetLocalScale({parentScale.x != 0.0f ? 1.0f / parentScale.x : 1.0f, 1.0f,
                                         parentScale.z != 0.0f ? 1.0f / parentScale.z : 1.0f});
    vfxHolder = &holder;
}

void Ground::OnDespawn() {
    eventID.clear();
    // A new holder is made on every spawn; the old one goes with whatever the ball stuck to it.
    if (engine::SceneObject* holder = vfxHolder.Get()) engine::Destroy(holder);
    vfxHolder.Reset();
}

void Ground::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag("Player") || eventID.empty()) return;
    if (VOXA_GlobalManager* global = VOXA_GlobalManager::Instance()) global->CallEvent(eventID);
}

void Ground::BreakGround() {
    if (engine::SceneObject* holder = vfxHolder.Get()) engine::Destroy(holder);
    vfxHolder.Reset();
    for (const auto& slot : groundSlots) {
        if (!slot) continue;
        // Despawning moves the object away, so take the slot's children first.
        const std::vector<engine::Transform*> standing = slot->Children();
        for (engine::Transform* object : standing)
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
