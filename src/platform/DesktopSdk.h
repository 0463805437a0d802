#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"
#include "platform/DesktopSdkOptions.h"

namespace engine {
class Engine;
}

namespace AndroidInvoke {

class DesktopSdkHost;

// Runs the desktop SDK with the frames: its count-downs advance in real time (a rewarded video
// plays on while the game is paused). While it covers the game (a video, a full-screen
// advertisement, a page or the exit dialogue) the back key is its own, as on a phone, where
// those are windows of their own over the game. It stays the Java back-end until the engine is
// gone, so that objects destroyed at shutdown can still close their advertisements.
class DesktopSdkSystem : public engine::EngineSystem {
public:
    explicit DesktopSdkSystem(std::shared_ptr<DesktopSdkHost> host) : host_(std::move(host)) {}

    ~DesktopSdkSystem() override;

    // Runs after the input system has latched the frame's input, before any game code.
    void BeginFrame(engine::Engine& engine) override;
    void AfterUpdate(engine::Engine& engine) override;

    const std::shared_ptr<DesktopSdkHost>& Host() const { return host_; }

private:
    std::shared_ptr<DesktopSdkHost> host_;
};

// Makes the desktop SDK the engine's Java back-end, runs it with the frames and shows it in the
// game window. Answers the host, for the state report and tests.
std::shared_ptr<DesktopSdkHost> InstallDesktopSdk(engine::Engine& engine,
                                                  DesktopSdkOptions options);

}  // namespace AndroidInvoke
