/*
 * Assembles the game in this process without a window or audible sound. The constructor mounts the
 * assets, registers the component types, then installs the modules, the SDK and the scene source
 * on one engine, which Start and Step advance. Much of that setup is process-wide state, so the
 * destructor has to reset it explicitly.
 */
#include "bench/support/HeadlessGame.h"

#include "engine/app/EngineModules.h"
#include "engine/core/SceneObject.h"
#include "engine/java/Java.h"
#include "engine/render/EffectsComponents.h"
#include "engine/resources/Assets.h"
#include "framework/VOXA_MsgDispatcher.h"
#include "game/GameComponents.h"
#include "game/VOXA_ResourcesManager.h"
#include "platform/DesktopSdk.h"
#include "platform/DesktopSdkHost.h"
#include "platform/PavorGame.h"
#include "platform/PlatformComponents.h"

namespace voxa::bench {

HeadlessGame::HeadlessGame() {
    engine::Assets::Mount(VOXA_ASSETS_DIR);
    engine::RegisterEngineComponents();
    engine::RegisterEffectsComponents();
    RegisterGameComponents();
    RegisterPlatformComponents();
    engine::InstallEngineModules(*engine_, engine::SoundOutput::Silent);
    AndroidInvoke::DesktopSdkOptions options;
    options.answerDelaySec = 0.0;
    host_ = AndroidInvoke::InstallDesktopSdk(*engine_, options);
    engine_->Scenes().SetSource(&source_);
}

HeadlessGame::~HeadlessGame() {
    // Answers are flushed while the engine still exists; the static state is cleared only after
    // the engine is gone.
    host_->FlushAnswers();
    engine_.reset();
    AndroidInvoke::PavorGame::Reset();
    engine::Java::Install(nullptr);
    VOXA_MsgDispatcher::Clear();
    engine::Assets::UnmountAll();
}

// Readiness is tested before each step, so a ready game is not stepped further, and maxFrames of 0
// returns false.
bool HeadlessGame::Start(int maxFrames) {
    engine_->Scenes().LoadScene("GameScene");
    for (int frame = 0; frame < maxFrames; ++frame) {
        const auto* resources = engine::SceneObject::FindObjectOfType<VOXA_ResourcesManager>();
        if (resources && resources->UIGO && !engine_->Scenes().HasPendingLoad()) return true;
        Step();
    }
    return false;
}

}  // namespace voxa::bench
