#pragma once

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/resources/DataSceneSource.h"
#include "engine/settings/ScopedSettings.h"
#include "tests/support/ShippedAssets.h"
#include "tests/support/TestWorld.h"

namespace AndroidInvoke {
class DesktopSdkHost;
}

namespace voxa::test {

// The shipped scenes played headless with every engine module, the game's components and the
// desktop SDK behind the bridge, on a fresh settings store. Tests' own templates (a plain ball)
// are mounted beside the shipped assets.
class GameFlowWorld {
public:
    GameFlowWorld();
    ~GameFlowWorld();

    TestWorld& World() { return *world_; }
    AndroidInvoke::DesktopSdkHost& Sdk() { return *host_; }

    // Loads the scene and runs its first frame.
    void Load(const std::string& scene);
    // Loads the game scene and runs until its start-up is over. False if it never is.
    bool StartGame();
    // Runs frames until the start-up of a game scene is over (at most `seconds`).
    bool RunUntilGameStarted(double seconds = 5.0);
    std::string ActiveSceneName() { return world_->Scene().Name(); }
    // Errors logged so far.
    int UnexpectedErrors() const;
    // A player who has started the game before: with a stored name, start-up keeps the values
    // a test stores.
    static void StoreReturningPlayer();

    // Components of type T on active objects of the loaded scenes.
    template <class T>
    static int CountOf() {
        int count = 0;
        engine::SceneObject::FindActiveAnywhere([&count](const engine::SceneObject& o) {
            count += static_cast<int>(o.GetComponents<T>().size());
            return false;
        });
        return count;
    }

private:
    ShippedAssets assets_;
    engine::ScopedSettings settings_;
    std::unique_ptr<TestWorld> world_;
    engine::DataSceneSource source_;
    std::shared_ptr<AndroidInvoke::DesktopSdkHost> host_;
};

}  // namespace voxa::test
