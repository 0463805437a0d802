/*
 * Puts a desktop host in the place of the phone's SDK: a bridge passes it the game's Java calls, a
 * system steps it with the frames, and a screen shows it. All three share the one host that
 * InstallDesktopSdk creates and returns.
 */
#include "platform/DesktopSdk.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/java/Java.h"
#include "platform/DesktopSdkBridge.h"
#include "platform/DesktopSdkHost.h"
#include "platform/DesktopSdkScreen.h"

namespace AndroidInvoke {

void DesktopSdkSystem::BeginFrame(engine::Engine&) {
    engine::InputSystem* input = engine::InputSystem::Current();
    // The press is consumed only when the host wants it; otherwise it stays for the game.
    if (!input || !input->BackPressed() || !host_->TakesBackKey()) return;
    input->TakeBackPress();
    host_->BackKey();
}

void DesktopSdkSystem::AfterUpdate(engine::Engine& engine) {
    host_->Tick(engine.GetTime().unscaledDeltaTime);
}

DesktopSdkSystem::~DesktopSdkSystem() {
    const auto current = engine::Java::Current();
    const auto* bridge = dynamic_cast<const DesktopSdkBridge*>(current.get());
    // Uninstalls only a bridge that serves this host, leaving in place another one installed
    // since.
    if (bridge && bridge->Host() == host_) engine::Java::Install(nullptr);
}

std::shared_ptr<DesktopSdkHost> InstallDesktopSdk(engine::Engine& engine,
                                                  DesktopSdkOptions options) {
    spdlog::info("Desktop SDK: channel '{}', rewarded videos {}", options.channel,
                 options.videoReady ? "ready" : "not ready");
    auto host = std::make_shared<DesktopSdkHost>(std::move(options));
    engine::Java::Install(std::make_unique<DesktopSdkBridge>(host));
    engine.AddSystem(std::make_unique<DesktopSdkSystem>(host));
    DesktopSdkScreen::Create(host);
    return host;
}

}  // namespace AndroidInvoke
