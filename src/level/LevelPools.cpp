#include "level/LevelPools.h"

#include <spdlog/spdlog.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/pool/SpawnPools.h"
#include "engine/resources/Template.h"
#include "framework/VOXA_WObjectPool.h"

namespace LevelPools {

engine::SceneObject* Spawn(std::string_view poolName, std::string_view templateName,
                           engine::Transform& parent) {
    engine::SpawnPool* pool = engine::SpawnPools::Find(poolName);
    if (!pool) {
        spdlog::error("No spawn pool named '{}' for '{}'", poolName, templateName);
        return nullptr;
    }
    // The template cache is keyed by std::string: a kept buffer spares a copy for each spawn
    // (main thread only, as the pools are).
    static std::string name;
    name.assign(templateName);
    const auto tmpl = VOXA_WObjectPool::GetTemplate(name);
    if (!tmpl) {
        spdlog::error("No template named '{}' for the pool '{}'", templateName, poolName);
        return nullptr;
    }
    engine::SceneObject* instance = pool->Spawn(*tmpl);
    if (!instance) return nullptr;
    instance->GetTransform().SetParent(&parent, false);
    // Renamed only when it was (a floor numbered in the tower, say): a name is a heap string.
    if (instance->Name() != templateName) instance->SetName(std::string(templateName));
    return instance;
}

bool Despawn(std::string_view poolName, engine::SceneObject& instance) {
    engine::SpawnPool* pool = engine::SpawnPools::Find(poolName);
    if (!pool) {
        spdlog::error("No spawn pool named '{}' to take back '{}'", poolName, instance.Name());
        return false;
    }
    return pool->Despawn(instance);
}

}  // namespace LevelPools
