// Cost of the frame loop itself: objects whose components have an empty OnUpdate.
#include <benchmark/benchmark.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace {

class EmptyUpdate : public engine::Component {
    VOXA_COMPONENT(EmptyUpdate, engine::Component)
public:
    void OnUpdate() override {}
};

VOXA_DEFINE_COMPONENT(EmptyUpdate)

class NoCallbacks : public engine::Component {
    VOXA_COMPONENT(NoCallbacks, engine::Component)
};

VOXA_DEFINE_COMPONENT(NoCallbacks)

void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    engine::InitLogging(true);
    engine::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        engine::SceneObject::Create("Obj" + std::to_string(i)).AddComponent<EmptyUpdate>();
    engine.Step(1.0 / 60.0);  // run the starts once, outside the measurement
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Objects without frame callbacks cost nothing per frame.
void BM_FrameWithIdleObjects(benchmark::State& state) {
    engine::InitLogging(true);
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i)
        engine::SceneObject::Create("Obj" + std::to_string(i)).AddComponent<NoCallbacks>();
    engine.Step(1.0 / 60.0);
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithIdleObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
