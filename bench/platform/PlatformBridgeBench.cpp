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

void BM_PavorGameIsAdReady(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    auto host = std::make_shared<DesktopSdkHost>();
    engine::Java::Install(std::make_unique<DesktopSdkBridge>(host));
    {
        engine::Engine engine;
        engine::SceneObject::Create("Bridge").AddComponent<AndroidInvoke::AndroidManager>();
        engine.Step(1.0 / 60.0);
        for (auto _ : state)
            benchmark::DoNotOptimize(PavorGame::IsAdReady());
        host->FlushAnswers();
    }
    PavorGame::Reset();
    engine::Java::Install(nullptr);
}
BENCHMARK(BM_PavorGameIsAdReady);

void BM_PavorGameGetPlatformName(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    auto host = std::make_shared<DesktopSdkHost>();
    engine::Java::Install(std::make_unique<DesktopSdkBridge>(host));
    {
        engine::Engine engine;
        engine::SceneObject::Create("Bridge").AddComponent<AndroidInvoke::AndroidManager>();
        engine.Step(1.0 / 60.0);
        for (auto _ : state)
            benchmark::DoNotOptimize(PavorGame::GetPlatformName());
        host->FlushAnswers();
    }
    PavorGame::Reset();
    engine::Java::Install(nullptr);
}
BENCHMARK(BM_PavorGameGetPlatformName);

}  // namespace
