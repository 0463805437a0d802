/*
 * Carries a run requested before start-up over to the game scene. SetRequest fills a single static
 * slot; StartRequestedRun empties it, stores the level and starts a sequence on the owner that
 * waits, sets the mode and restarts the game. A level without a mode is stored but starts no run.
 */
#include "game/GameLaunch.h"

#include <spdlog/spdlog.h>

#include "data/VOXA_DataManager.h"
#include "devtools/autoplay/Autoplay.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace GameLaunch {

namespace {

Request& Pending() {
    static Request request;
    return request;
}

// The menu's first frame comes one frame after start-up and brings the controller back to the
// menu; the run starts after it.
constexpr int kFramesBeforeRun = 2;

// The parameters are taken by value because the sequence outlives the local request in
// StartRequestedRun.
engine::Sequence RunAfterMenuStart(VOXA_GameController::GameMode mode,
                                   std::optional<std::uint32_t> autoplaySeed) {
    for (int i = 0; i < kFramesBeforeRun; ++i)
        co_await engine::NextFrame();
    VOXA_GameController* controller = VOXA_GameController::Instance();
    if (!controller) co_return;
    controller->CurrentGameMode = mode;
    controller->OnRestartGame();
    // Tests whether a seed is present, not its value, so a seed of 0 still adds the player.
    if (autoplaySeed)
        engine::SceneObject::Create("Autoplay").AddComponent<Autoplay>().seed = *autoplaySeed;
}

}  // namespace

std::optional<VOXA_GameController::GameMode> ModeFromOption(std::string_view name) {
    using GameMode = VOXA_GameController::GameMode;
    if (name == "level") return GameMode::Level;
    if (name == "infinite") return GameMode::Infinite;
    if (name == "story") return GameMode::Story;
    return std::nullopt;
}

void SetRequest(Request request) {
    Pending() = request;
}

const Request& PendingRequest() {
    return Pending();
}

void StartRequestedRun(engine::Component& owner) {
    // The exchange leaves an empty request behind, so a second call finds neither level nor mode.
    const Request request = std::exchange(Pending(), Request{});
    if (request.level) {
        // Done before the sequence starts, so the level is in place when OnRestartGame runs.
        if (VOXA_DataManager* data = VOXA_DataManager::Instance())
            data->SetCurrentLevelID(*request.level);
    }
    if (request.mode) owner.StartSequence(RunAfterMenuStart(*request.mode, request.autoplaySeed));
}

std::string ScreenResolutionText() {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    const auto* ui = engine ? engine->GetSystem<engine::ui::UiSystem>() : nullptr;
    if (!ui) return "unknown (no user-interface system)";
    const glm::ivec2 size = ui->ScreenSize();
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

}  // namespace GameLaunch
