// The endless mode started from the menu, headless: the run begun as the menu begins it and its
// first frame stepped, on a game scene freshly started each time (its pools as the menu leaves
// them). The counter "pieces" is what the level pools hold after it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include "bench/support/HeadlessGame.h"
#include "engine/pool/SpawnPool.h"
#include "engine/pool/SpawnPools.h"
#include "game/VOXA_GameController.h"
#include "level/LevelPools.h"

namespace {

std::size_t LevelPieces() {
    std::size_t pieces = 0;
    for (std::string_view name : {LevelPools::kFloors, LevelPools::kGrounds,
                                  LevelPools::kGroundObjs, LevelPools::kParticles})
        if (const engine::SpawnPool* pool = engine::SpawnPools::Find(name))
            pieces += pool->SpawnedCount() + pool->WaitingCount();
    return pieces;
}

void BM_EndlessStartFromTheMenu(benchmark::State& state) {
    std::size_t pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<voxa::bench::HeadlessGame>();
        VOXA_GameController* controller = game->Start() ? VOXA_GameController::Instance() : nullptr;
        if (!controller) {
            state.SkipWithError("the game scene did not start");
            return;
        }
        state.ResumeTiming();
        controller->CurrentGameMode = VOXA_GameController::GameMode::Infinite;
        controller->OnRestartGame();
        game->Step();
        state.PauseTiming();
        pieces = LevelPieces();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_EndlessStartFromTheMenu)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
