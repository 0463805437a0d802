// One call of the SDK through the desktop host: the raw bridge call, and the game's facade
// (component look-up, activity check, bridge, host and back).
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/java/Java.h"
#include "platform/AndroidManager.h"
#include "platform/DesktopSdkBridge.h"
#include "platform/DesktopSdkHost.h"
#include "platform/PavorGame.h"

namespace {

using AndroidInvoke::DesktopSdkBridge;
using AndroidInvoke::DesktopSdkHost;
using AndroidInvoke::PavorGame;

void BM_DesktopHostBridgeCall(benchmark::State& state) {
    DesktopSdkBridge bridge(std::make_shared<DesktopSdkHost>());
    const engine::JavaObject activity = bridge.CurrentActivity();
    for (auto _ : state)
        benchmark::DoNotOptimize(bridge.CallBool(activity, "isReady").AsBool());
}
BENCHMARK(BM_DesktopHostBridgeCall);

// A running game whose bridge reaches the desktop host, for timing the facade's calls.
class DesktopGame {
public:
    DesktopGame() : host_(std::make_shared<DesktopSdkHost>()) {
        spdlog::set_level(spdlog::level::warn);
        engine::Java::Install(std::make_unique<DesktopSdkBridge>(host_));
        engine_ = std::make_unique<engine::Engine>();
        engine::SceneObject::Create("Bridge").AddComponent<AndroidInvoke::AndroidManager>();
        engine_->Step(1.0 / 60.0);
    }
    ~DesktopGame() {
        host_->FlushAnswers();
        engine_.reset();
        PavorGame::Reset();
        engine::Java::Install(nullptr);
    }

private:
    std::shared_ptr<DesktopSdkHost> host_;
    std::unique_ptr<engine::Engine> engine_;
};

void BM_PavorGameIsAdReady(benchmark::State& state) {
    DesktopGame game;
    for (auto _ : state)
        benchmark::DoNotOptimize(PavorGame::IsAdReady());
}
BENCHMARK(BM_PavorGameIsAdReady);

void BM_PavorGameGetPlatformName(benchmark::State& state) {
    DesktopGame game;
    for (auto _ : state)
        benchmark::DoNotOptimize(PavorGame::GetPlatformName());
}
BENCHMARK(BM_PavorGameGetPlatformName);

}  // namespace
