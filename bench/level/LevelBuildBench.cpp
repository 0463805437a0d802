#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataSetter.h"
#include "data/Level.h"
#include "data/VOXA_DataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/mesh/MeshComponents.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/EffectsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "engine/settings/ScopedSettings.h"
#include "level/LevelComponents.h"
#include "level/VOXA_TerrainManager.h"

namespace {

// The height the speed goals are stated for.
constexpr int kGoalFloors = 60;

std::vector<std::string> SplitCells(std::string_view line, char separator) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(separator, start);
        cells.emplace_back(line.substr(start, end - start));
        if (end == std::string_view::npos) return cells;
        start = end + 1;
    }
}

std::string JoinCells(const std::vector<std::string>& cells, char separator) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) out += separator;
        out += cells[i];
    }
    return out;
}

// The Level table's columns that hold one piece per floor.
constexpr std::size_t kFloorAmountColumn = 3;
constexpr std::size_t kPerFloorColumns[] = {4, 5, 6, 7, 8, 9};
constexpr std::size_t kEventColumn = 6;

// A row of `floors` floors stacked from two shipped rows: the floors of `upper` above its finish,
// then the last floors of `lower`, finish included. Nullopt when the two cannot be stacked.
std::optional<std::string> StackRows(const std::vector<std::string>& upper,
                                     const std::vector<std::string>& lower, int key, int floors) {
    if (upper.size() != lower.size() || upper.size() <= kEventColumn + 3) return std::nullopt;
    // Events are listed for every floor or for none.
    if (upper[kEventColumn].empty() != lower[kEventColumn].empty()) return std::nullopt;
    const int upperFloors = std::stoi(upper[kFloorAmountColumn]) - 1;
    const int lowerFloors = floors - upperFloors;
    if (lowerFloors < 1 || lowerFloors > std::stoi(lower[kFloorAmountColumn])) return std::nullopt;
    std::vector<std::string> row = upper;
    row[0] = std::to_string(key);
    row[kFloorAmountColumn] = std::to_string(floors);
    for (std::size_t column : kPerFloorColumns) {
        if (upper[column].empty()) continue;
        std::vector<std::string> top = SplitCells(upper[column], '|');
        const std::vector<std::string> bottom = SplitCells(lower[column], '|');
        if (static_cast<int>(top.size()) != upperFloors + 1 ||
            static_cast<int>(bottom.size()) < lowerFloors)
            return std::nullopt;
        top.pop_back();
        top.insert(top.end(), bottom.end() - lowerFloors, bottom.end());
        row[column] = JoinCells(top, '|');
    }
    return JoinCells(row, ',');
}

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
    ~LevelScene() {
        engine::Assets::UnmountAll();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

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

    // A numbered level of the goal's height: the tallest shipped level, stacked on the last
    // floors of another when it is lower. The row is added to a copy of the table in a folder
    // mounted over the content. Empty when no such level can be made.
    std::string GoalLevel() {
        const std::optional<std::string> text = engine::Assets::ReadText("VOXA/Level.csv");
        if (!text) return {};
        const std::vector<std::string> lines = SplitCells(*text, '\n');
        // Numbered rows, as the table numbers them: 1, 2, ... without a gap.
        std::vector<std::vector<std::string>> rows;
        for (std::size_t i = 3; i < lines.size(); ++i) {
            std::vector<std::string> row = SplitCells(lines[i], ',');
            if (row.size() > kFloorAmountColumn && row[0] == std::to_string(rows.size() + 1))
                rows.push_back(std::move(row));
        }
        const std::vector<std::string>* upper = nullptr;
        for (const auto& row : rows)
            if (!upper ||
                std::stoi(row[kFloorAmountColumn]) > std::stoi((*upper)[kFloorAmountColumn]))
                upper = &row;
        if (!upper) return {};
        if (std::stoi((*upper)[kFloorAmountColumn]) >= kGoalFloors) return (*upper)[0];
        const int key = static_cast<int>(rows.size()) + 1;
        for (const auto& lower : rows) {
            const std::optional<std::string> stacked = StackRows(*upper, lower, key, kGoalFloors);
            if (!stacked) continue;
            folder_ = std::filesystem::temp_directory_path() / "voxa_bench_level";
            std::filesystem::create_directories(folder_ / "VOXA");
            std::ofstream(folder_ / "VOXA" / "Level.csv") << *text << '\n' << *stacked << '\n';
            engine::Assets::Mount(folder_);
            engine::Resources::Clear();
            VOXA_DataManager::Instance()->ReadCsvFiles();
            return std::to_string(key);
        }
        return {};
    }

    // The rest of a frame: what was destroyed during it goes, as it does between two builds in
    // the game, instead of piling up from one build to the next.
    void EndFrame() { engine_.Step(1.0 / 60.0); }

private:
    std::filesystem::path folder_;
    engine::ScopedSettings settings_;
    engine::Engine engine_;
};

// Floors standing under the level's platform.
std::size_t FloorsBuilt() {
    const engine::SceneObject* platform = engine::SceneObject::Find("Platform");
    return platform ? platform->GetTransform().Children().size() : 0;
}

// Builds the goal's 60-floor level again and again, with the pools holding its pieces or emptied
// before each build (the templates stay loaded).
void BuildGoalLevel(benchmark::State& state, bool emptyPools) {
    LevelScene scene;
    VOXA_TerrainManager& terrain = *VOXA_TerrainManager::Instance();
    const std::string id = scene.GoalLevel();
    if (id.empty() || !terrain.CreateLevel(id) || FloorsBuilt() != kGoalFloors) {
        state.SkipWithError("no level of the goal's height could be built");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        scene.EndFrame();
        terrain.DestroyLevelObjects();
        if (emptyPools) scene.MakePools();
        state.ResumeTiming();
        benchmark::DoNotOptimize(terrain.CreateLevel(id));
    }
    state.SetLabel(std::to_string(FloorsBuilt()) + " floors");
}

// Goal: under 1 ms for a 60-floor level once the pools hold its pieces.
void BM_Build60FloorLevelWarmPools(benchmark::State& state) {
    BuildGoalLevel(state, false);
}
BENCHMARK(BM_Build60FloorLevelWarmPools)->Unit(benchmark::kMicrosecond);

// Goal: under 10 ms for a 60-floor level with empty pools.
void BM_Build60FloorLevelColdPools(benchmark::State& state) {
    BuildGoalLevel(state, true);
}
BENCHMARK(BM_Build60FloorLevelColdPools)->Unit(benchmark::kMicrosecond);

// The first step of the physics after a warm build, where the new colliders are brought into
// the broadphase: with the build, what making a level costs before its first frame.
void BM_FirstStepAfterBuilding60FloorLevel(benchmark::State& state) {
    LevelScene scene;
    VOXA_TerrainManager& terrain = *VOXA_TerrainManager::Instance();
    const std::string id = scene.GoalLevel();
    if (id.empty() || !terrain.CreateLevel(id) || FloorsBuilt() != kGoalFloors) {
        state.SkipWithError("no level of the goal's height could be built");
        return;
    }
    engine::PhysicsWorld& physics = *engine::PhysicsWorld::Current();
    for (auto _ : state) {
        state.PauseTiming();
        scene.EndFrame();
        terrain.DestroyLevelObjects();
        terrain.CreateLevel(id);
        state.ResumeTiming();
        physics.Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_FirstStepAfterBuilding60FloorLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
