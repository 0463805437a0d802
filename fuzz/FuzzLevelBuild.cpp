// Towers built by the game's own level builder from Level tables the fuzzer makes: the game scene
// is started once, headless, and each input replaces the Level table (and, after NUL bytes, the
// Obstacle and Prop tables), builds the first three numbered levels and a story level it holds,
// and tears each tower down again, every piece back to its pool.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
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
#include "fuzz/FuzzLog.h"
#include "game/GameComponents.h"
#include "game/VOXA_ResourcesManager.h"
#include "level/VOXA_TerrainManager.h"
#include "platform/DesktopSdk.h"
#include "platform/PlatformComponents.h"

namespace {

constexpr double kFrameSec = 1.0 / 60.0;

std::string ShippedTable(const char* name) {
    std::ifstream in(std::string(VOXA_FUZZ_ASSETS_DIR) + "/VOXA/" + name + ".csv");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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

std::string_view TakePart(std::string_view& rest) {
    const std::size_t end = rest.find('\0');
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    voxa::fuzz::QuietLog();
    static GameWorld* world = new GameWorld();  // lives as long as the fuzzer
    static const std::string shippedObstacle = ShippedTable("Obstacle");
    static const std::string shippedProp = ShippedTable("Prop");
    VOXA_DataManager* tables = VOXA_DataManager::Instance();
    VOXA_TerrainManager* terrain = VOXA_TerrainManager::Instance();
    if (!world->Started() || !tables || !terrain) __builtin_trap();  // the harness itself is broken

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const auto parts = 1 + std::count(rest.begin(), rest.end(), '\0');
    const std::string_view level = TakePart(rest);
    const std::string_view obstacle = parts > 1 ? TakePart(rest) : shippedObstacle;
    const std::string_view prop = parts > 2 ? TakePart(rest) : shippedProp;
    if (!tables->ReplaceTable("Obstacle", obstacle) || !tables->ReplaceTable("Prop", prop) ||
        !tables->ReplaceTable("Level", level))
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
