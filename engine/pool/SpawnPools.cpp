/*
 * Keeps one map from name to pool for the whole process, plus one resolver shared by pools that
 * have none of their own. The map holds Refs, so a destroyed pool reads as null and its name can
 * be taken again. Both objects are local statics, built on first use, so they do not depend on the
 * order of static initialisation.
 */
#include "engine/pool/SpawnPools.h"

#include <spdlog/spdlog.h>

#include <map>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

std::map<std::string, Ref<SpawnPool>, std::less<>>& Registry() {
    static std::map<std::string, Ref<SpawnPool>, std::less<>> pools;
    return pools;
}

SpawnPool::TemplateResolver& Resolver() {
    static SpawnPool::TemplateResolver resolver;
    return resolver;
}

}  // namespace

SpawnPool* SpawnPools::Find(std::string_view name) {
    auto& pools = Registry();
    auto it = pools.find(name);
    return it == pools.end() ? nullptr : it->second.Get();
}

std::vector<std::string> SpawnPools::Names() {
    std::vector<std::string> names;
    for (const auto& [name, pool] : Registry())
        if (pool) names.push_back(name);
    return names;
}

void SpawnPools::SetDefaultResolver(SpawnPool::TemplateResolver resolver) {
    Resolver() = std::move(resolver);
}

const SpawnPool::TemplateResolver& SpawnPools::DefaultResolver() {
    return Resolver();
}

bool SpawnPools::Register(SpawnPool& pool) {
    auto& pools = Registry();
    // A name not seen before gets an empty slot, which counts as free, as does the slot of a dead
    // pool. Registering the same pool twice succeeds.
    Ref<SpawnPool>& slot = pools[pool.poolName];
    if (slot && slot.Get() != &pool) {
        spdlog::error("A spawn pool named '{}' already exists; the one on '{}' is not registered",
                      pool.poolName, pool.Owner().Name());
        return false;
    }
    slot = Ref<SpawnPool>(&pool);
    return true;
}

void SpawnPools::Unregister(SpawnPool& pool) {
    // By identity: the pool's name may have been changed since it registered.
    std::erase_if(Registry(), [&pool](const auto& entry) { return entry.second.Get() == &pool; });
}

}  // namespace engine
