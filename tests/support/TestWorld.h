#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace voxa::test {

// A headless engine stepped at a fixed frame time, with a log capture. Construct one per test.
class TestWorld {
public:
    static constexpr double kFrameSec = 1.0 / 60.0;

    TestWorld();
    ~TestWorld();

    engine::Engine& Engine() { return *engine_; }
    engine::Scene& Scene() { return engine_->Scenes().ActiveScene(); }
    engine::LogCapture& Log() { return log_; }
    engine::Time& Time() { return engine_->GetTime(); }

    // Runs `frames` frames of kFrameSec each (or of `frameSec`).
    void Step(int frames = 1, double frameSec = kFrameSec);
    // Runs frames until `seconds` of real time have passed.
    void RunFor(double seconds, double frameSec = kFrameSec);

private:
    engine::LogCapture log_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace voxa::test
