// Towers built by the game's own level builder from Level tables the fuzzer makes: the game scene
// is started once, headless, and each input replaces the Level table (and, after NUL bytes, the
// Obstacle and Prop tables), builds the first three numbered levels and a story level it holds,
// and tears each tower down again, every piece back to its pool.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/CSVReader.h"
#include "data/VOXA_DataManager.h"
#include "engine/app/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/EffectsComponents.h"
#include "engine/resources/Assets.h"
#include "engine/resources/DataSceneSource.h"
#include "engine/settings/ScopedSettings.h"
#include "fuzz/FuzzLevelTables.h"
#include "fuzz/FuzzLog.h"
#include "game/GameComponents.h"
#include "game/VOXA_ResourcesManager.h"
#include "level/VOXA_TerrainManager.h"
#include "platform/DesktopSdk.h"
#include "platform/PlatformComponents.h"

namespace {

constexpr double kFrameSec = 1.0 / 60.0;

// The game scene, started once and kept for the whole run.
struct GameWorld {
    engine::ScopedSettings settings;
    engine::Engine engine;
    engine::DataSceneSource source;
    std::shared_ptr<AndroidInvoke::DesktopSdkHost> sdk;

    GameWorld() {
        engine::Assets::Mount(VOXA_FUZZ_ASSETS_DIR);
        engine::RegisterEngineComponents();
        engine::RegisterEffectsComponents();
        RegisterGameComponents();
        RegisterPlatformComponents();
        engine::InstallEngineModules(engine, engine::SoundOutput::Silent);
        AndroidInvoke::DesktopSdkOptions options;
        options.answerDelaySec = 0.0;
        sdk = AndroidInvoke::InstallDesktopSdk(engine, options);
        engine.Scenes().SetSource(&source);
        engine::Random::Global().Seed(1);
        engine.Scenes().LoadScene("GameScene");
        for (int frame = 0; frame < 600 && !Started(); ++frame)
            engine.Step(kFrameSec);
    }

    bool Started() {
        const auto* resources = engine::SceneObject::FindObjectOfType<VOXA_ResourcesManager>();
        return resources && resources->UIGO && !engine.Scenes().HasPendingLoad();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    voxa::fuzz::QuietLog();
    static GameWorld* world = new GameWorld();  // lives as long as the fuzzer
    VOXA_DataManager* tables = VOXA_DataManager::Instance();
    VOXA_TerrainManager* terrain = VOXA_TerrainManager::Instance();
    if (!world->Started() || !tables || !terrain) __builtin_trap();  // the harness itself is broken

    const voxa::fuzz::LevelTablesInput input = voxa::fuzz::SplitLevelTables(data, size);
    if (!tables->ReplaceTable("Obstacle", input.obstacle) ||
        !tables->ReplaceTable("Prop", input.prop) || !tables->ReplaceTable("Level", input.level))
        return 0;

    auto buildAndTearDown = [&](auto build) {
        build();
        terrain->DestroyLevelObjects();
        world->engine.Step(kFrameSec);
    };
    for (const char* id : {"1", "2", "3"})
        buildAndTearDown([&] { terrain->CreateLevel(id); });
    if (!tables->GetStoryLevelIDs().empty()) buildAndTearDown([&] { terrain->CreateStoryLevel(); });
    return 0;
}
