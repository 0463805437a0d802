/*
 * Steps an owned engine by whole frames, converting durations to frame counts.
 */
#include "tests/support/TestWorld.h"

#include <cmath>

namespace voxa::test {

TestWorld::TestWorld() : engine_(std::make_unique<engine::Engine>()) {}

TestWorld::~TestWorld() {
    engine_.reset();
}

void TestWorld::Step(int frames, double frameSec) {
    for (int i = 0; i < frames; ++i)
        engine_->Step(frameSec);
}

void TestWorld::RunFor(double seconds, double frameSec) {
    // Rounds up, yet a quotient of 6.0000000001 from floating-point error stays 6 frames, not 7.
    Step(static_cast<int>(std::ceil(seconds / frameSec - 1e-9)), frameSec);
}

}  // namespace voxa::test
