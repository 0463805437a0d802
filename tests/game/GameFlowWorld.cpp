/*
 * Sets up and runs the whole game headless for tests. The constructor mounts assets, registers
 * components, installs the engine modules and the desktop SDK, and hands the engine its scene
 * source; only then can a scene be loaded. Tests then load a scene and step frames until start-up
 * is over. The destructor takes the world down first and then clears the static state that would
 * otherwise reach the next test.
 */
#include "tests/game/GameFlowWorld.h"

#include "data/SettingsKeys.h"
#include "engine/app/EngineModules.h"
#include "engine/java/Java.h"
#include "engine/render/EffectsComponents.h"
#include "engine/resources/Assets.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiSystem.h"
#include "framework/VOXA_MsgDispatcher.h"
#include "game/GameComponents.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "platform/DesktopSdk.h"
#include "platform/DesktopSdkHost.h"
#include "platform/PavorGame.h"
#include "platform/PlatformComponents.h"

namespace voxa::test {

GameFlowWorld::GameFlowWorld() : world_(std::make_unique<TestWorld>()) {
    engine::Assets::Mount(VOXA_GAME_TEST_ASSETS_DIR);
    engine::RegisterEngineComponents();
    engine::RegisterEffectsComponents();
    RegisterGameComponents();
    RegisterPlatformComponents();
    engine::InstallEngineModules(world_->Engine(), engine::SoundOutput::Silent);
    if (auto* ui = world_->Engine().GetSystem<engine::ui::UiSystem>())
        ui->SetScreenSize({1080, 2248});
    AndroidInvoke::DesktopSdkOptions options;
    // No delay on answers, so tests need not wait out simulated SDK time.
    options.answerDelaySec = 0.0;
    host_ = AndroidInvoke::InstallDesktopSdk(world_->Engine(), options);
    world_->Engine().Scenes().SetSource(&source_);
}

GameFlowWorld::~GameFlowWorld() {
    host_->FlushAnswers();
    // Reset by hand because source_ is declared after world_ and would otherwise be destroyed
    // first, while the engine's scenes were still set to use it.
    world_.reset();
    AndroidInvoke::PavorGame::Reset();
    engine::Java::Install(nullptr);
    VOXA_MsgDispatcher::Clear();
}

int GameFlowWorld::UnexpectedErrors() const {
    int count = 0;
    for (const engine::LogLine& line : world_->Log().Lines())
        if (line.level >= spdlog::level::err) ++count;
    return count;
}

void GameFlowWorld::StoreReturningPlayer() {
    engine::Settings::SetString(SettingsKeys::UserName, "游客4321");
    engine::Settings::SetInt(SettingsKeys::UserId, 4321);
}

void GameFlowWorld::Load(const std::string& scene) {
    world_->Engine().Scenes().LoadScene(scene);
    world_->Step();
}

bool GameFlowWorld::StartGame() {
    Load("GameScene");
    return RunUntilGameStarted();
}

bool GameFlowWorld::RunUntilGameStarted(double seconds) {
    // The limit is counted in simulated frames, not wall time. The check comes before the step, so
    // a game already started returns true without running a frame.
    for (double t = 0.0; t < seconds; t += TestWorld::kFrameSec) {
        // The user interface is the last thing start-up makes before the menu state.
        const auto* resources = engine::SceneObject::FindObjectOfType<VOXA_ResourcesManager>();
        // The scene name lets a run begin in the logo scene and wait through it; a pending load
        // means the current scene is about to be replaced.
        if (world_->Scene().Name() == "GameScene" && resources && resources->UIGO &&
            !world_->Engine().Scenes().HasPendingLoad())
            return true;
        world_->Step();
    }
    return false;
}

}  // namespace voxa::test
