#pragma once

#include <cstdint>

namespace engine {

// Frame timing, in seconds. Game time is scaled by timeScale (0 stops physics, game-time
// sequences, delayed calls, tweens and timers); real time is not.
struct Time {
    double deltaTime = 0.0;          // scaled duration of the current frame
    double unscaledDeltaTime = 0.0;  // real duration of the current frame
    double timeScale = 1.0;
    double time = 0.0;                    // game time since start
    double realTime = 0.0;                // real time since start
    double fixedDeltaTime = 0.02;         // physics step
    double maximumDeltaTime = 1.0 / 3.0;  // longest frame the game clock accepts
    int maxFixedStepsPerFrame = 8;
    std::int64_t frameCount = 0;
};

}  // namespace engine
