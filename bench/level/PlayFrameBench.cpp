// One frame of a run in play, headless: the game scene as the game starts it, every manager, the
// ball bouncing on the top floor of a 60-floor tower, physics and logic, nothing drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/HeadlessGame.h"
#include "engine/core/SceneObject.h"
#include "game/VOXA_GameController.h"
#include "level/VOXA_TerrainManager.h"

namespace {

constexpr int kTowerFloors = 60;

// The game scene started and an endless run begun on it, its session generator driven on until
// the tower stands kTowerFloors floors tall (the shipped levels are shorter).
class RunningTower {
public:
    RunningTower() {
        if (!game_.Start()) return;
        VOXA_GameController* controller = VOXA_GameController::Instance();
        if (!controller) return;
        controller->CurrentGameMode = VOXA_GameController::GameMode::Infinite;
        controller->OnRestartGame();
        VOXA_TerrainManager* terrain = VOXA_TerrainManager::Instance();
        // Each session waits for its floors to break before the next is cut: the count is set
        // to what the generator waits for, the ball having broken nothing.
        for (int frame = 0; frame < 600 && Floors() < kTowerFloors; ++frame) {
            terrain->InfiniteFloorCount = Floors() - VOXA_TerrainManager::kOffsetCheckAmount;
            Step();
        }
        // The ball settles into its bounce on the top floor.
        for (int frame = 0; frame < 240; ++frame)
            Step();
    }

    void Step() { game_.Step(); }
    static int Floors() {
        const engine::SceneObject* platform = engine::SceneObject::Find("Platform");
        return platform ? static_cast<int>(platform->GetTransform().Children().size()) : 0;
    }

private:
    voxa::bench::HeadlessGame game_;
};

// Goal: under 0.33 ms median. Each frame is timed on its own; the median is the counter
// "median_us" (a bounce's landing frame costs more than a frame in flight).
void BM_PlayFrameOfA60FloorTower(benchmark::State& state) {
    RunningTower tower;
    const int floors = RunningTower::Floors();
    if (floors < kTowerFloors) {
        state.SkipWithError(
            ("the tower stands only " + std::to_string(floors) + " floors").c_str());
        return;
    }
    std::vector<double> frameUs;
    frameUs.reserve(1 << 20);
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        tower.Step();
        const auto end = std::chrono::steady_clock::now();
        if (frameUs.size() < frameUs.capacity())
            frameUs.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
    }
    const auto middle = frameUs.begin() + static_cast<std::ptrdiff_t>(frameUs.size() / 2);
    std::nth_element(frameUs.begin(), middle, frameUs.end());
    state.counters["median_us"] = frameUs.empty() ? 0.0 : *middle;
    state.SetLabel(std::to_string(floors) + " floors");
}
BENCHMARK(BM_PlayFrameOfA60FloorTower)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
