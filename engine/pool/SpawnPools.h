#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/pool/SpawnPool.h"

namespace engine {

// The process-wide registry of named spawn pools: SpawnPools::Find("Particles"). A pool enters
// when it starts and leaves when it is destroyed; a destroyed pool reads as absent anyway.
// Main thread only.
class SpawnPools {
public:
    // The live pool registered under `name`; null when there is none.
    static SpawnPool* Find(std::string_view name);
    static std::vector<std::string> Names();

    // How pools without a resolver of their own turn template names into templates (the game
    // hands in its template cache). An empty function restores the pools' folder lists.
    static void SetDefaultResolver(SpawnPool::TemplateResolver resolver);
    static const SpawnPool::TemplateResolver& DefaultResolver();

private:
    friend class SpawnPool;
    // False (logged) when another live pool holds the name.
    static bool Register(SpawnPool& pool);
    static void Unregister(SpawnPool& pool);
};

}  // namespace engine
