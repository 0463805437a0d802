#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/resources/DataSceneSource.h"
#include "engine/settings/ScopedSettings.h"

namespace AndroidInvoke {
class DesktopSdkHost;
}

namespace voxa::bench {

// The shipped game played headless in this process: every engine module, the game's and the
// platform's components, the desktop SDK answering at once, and a fresh settings store of its
// own (a first start). No window, no sound device; a fixed frame time.
class HeadlessGame {
public:
    static constexpr double kFrameSec = 1.0 / 60.0;

    HeadlessGame();
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Loads the game scene and runs frames until its start-up has built the user interface.
    bool Start(int maxFrames = 600);
    void Step() { engine_->Step(kFrameSec); }
    engine::Engine& Engine() { return *engine_; }
    AndroidInvoke::DesktopSdkHost& Sdk() { return *host_; }

private:
    engine::ScopedSettings settings_;
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
    engine::DataSceneSource source_;
    std::shared_ptr<AndroidInvoke::DesktopSdkHost> host_;
};

}  // namespace voxa::bench
