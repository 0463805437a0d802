#include <benchmark/benchmark.h>

#include <string>

#include "data/DataSetter.h"
#include "data/Level.h"
#include "data/VOXA_DataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/mesh/MeshComponents.h"
#include "engine/physics/Physics.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/EffectsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Assets.h"
#include "engine/settings/ScopedSettings.h"
#include "level/LevelComponents.h"
#include "level/VOXA_TerrainManager.h"

namespace {

// A headless play scene with the four spawn pools and the shipped content.
class LevelScene {
public:
    LevelScene() {
        engine::RegisterMeshComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterEffectsComponents();
        engine::RegisterPoolComponents();
        RegisterLevelComponents();
        engine::Assets::Mount(VOXA_ASSETS_DIR);
        engine::InstallPhysics(engine_);
        auto& tuning = engine::SceneObject::Create("DataSetter").AddComponent<DataSetter>();
        tuning.diamond_SignInRewards = {10, 20, 30, 40, 50, 60, 100};
        tuning.diamond_RevivePrizes = {50, 100};
        MakePools();
        engine_.Step(1.0 / 60.0);
    }
    ~LevelScene() { engine::Assets::UnmountAll(); }

    void MakePools() {
        if (engine::SceneObject* old = engine::SceneObject::Find("SpawnPools"))
            engine::DestroyImmediate(old);
        engine::SceneObject& pools = engine::SceneObject::Create("SpawnPools");
        for (const char* name : {"Floors", "Grounds", "GroundObjs", "Particles"}) {
            engine::SceneObject& o = engine::SceneObject::Create(name, &pools.GetTransform());
            o.SetActive(false);
            o.AddComponent<engine::SpawnPool>().poolName = name;
            o.SetActive(true);
        }
    }

    // The numbered level with the most floors.
    std::string TallestLevel() {
        const auto& tables = VOXA_DataManager::Instance()->Tables();
        std::string key = "1";
        int most = 0;
        for (int n = 1; n <= tables.NumberedLevelCount(); ++n)
            if (const auto level = tables.Get<Level>(std::to_string(n));
                level && level->FloorAmount > most) {
                most = level->FloorAmount;
                key = std::to_string(n);
            }
        return key;
    }

private:
    engine::ScopedSettings settings_;
    engine::Engine engine_;
};

// Goal: under 1 ms for a tall level once the pools hold its pieces.
void BM_BuildTallestLevelWarmPools(benchmark::State& state) {
    LevelScene scene;
    VOXA_TerrainManager& terrain = *VOXA_TerrainManager::Instance();
    const std::string id = scene.TallestLevel();
    terrain.CreateLevel(id);
    for (auto _ : state) {
        state.PauseTiming();
        terrain.DestroyLevelObjects();
        state.ResumeTiming();
        benchmark::DoNotOptimize(terrain.CreateLevel(id));
    }
    state.SetLabel("level " + id);
}
BENCHMARK(BM_BuildTallestLevelWarmPools)->Unit(benchmark::kMicrosecond);

// Goal: under 10 ms with empty pools (the templates already loaded).
void BM_BuildTallestLevelColdPools(benchmark::State& state) {
    LevelScene scene;
    VOXA_TerrainManager& terrain = *VOXA_TerrainManager::Instance();
    const std::string id = scene.TallestLevel();
    terrain.CreateLevel(id);
    for (auto _ : state) {
        state.PauseTiming();
        terrain.DestroyLevelObjects();
        scene.MakePools();
        state.ResumeTiming();
        benchmark::DoNotOptimize(terrain.CreateLevel(id));
    }
    state.SetLabel("level " + id);
}
BENCHMARK(BM_BuildTallestLevelColdPools)->Unit(benchmark::kMicrosecond);

}  // namespace
