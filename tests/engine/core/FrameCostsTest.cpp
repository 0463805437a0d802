/*
 * Checks that the time spent in a frame is split by kind of work, and that nothing is reported
 * when measuring is off. A component and two systems each burn a known time in their own part of
 * the frame. One Step runs them all, and LastFrameCosts then has to show at least that time under
 * logic, physics and UI.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

// Waits busily on the steady clock, so at least the given time passes and changes of the system
// time have no effect.
void Spin(double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
    }
}

constexpr double kUpdateSec = 0.002;
constexpr double kStepSec = 0.003;
constexpr double kUiSec = 0.004;

class SlowUpdate : public engine::Component {
    VOXA_COMPONENT(SlowUpdate, engine::Component)

public:
    static void Describe(engine::TypeBuilder<SlowUpdate>&) {}
    void OnUpdate() override { Spin(kUpdateSec); }
};
VOXA_DEFINE_INLINE_COMPONENT(SlowUpdate)

// A module whose every fixed step, or every drawing, takes a known time.
class SlowSystem : public engine::EngineSystem {
public:
    explicit SlowSystem(engine::CostKind kind) : kind_(kind) {}
    engine::CostKind Cost() const override { return kind_; }
    void FixedStep(engine::Engine&, double) override {
        // Both instances get both callbacks; the kind decides which one burns time, so each system
        // adds to a single account.
        if (kind_ == engine::CostKind::Physics) Spin(kStepSec);
    }
    void Render(engine::Engine&) override {
        if (kind_ == engine::CostKind::Ui) Spin(kUiSec);
    }

private:
    engine::CostKind kind_;
};

class FrameCostsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Engine().AddSystem(std::make_unique<SlowSystem>(engine::CostKind::Physics));
        world.Engine().AddSystem(std::make_unique<SlowSystem>(engine::CostKind::Ui));
        engine::SceneObject::Create("Slow").AddComponent<SlowUpdate>();
        // With the fixed step as long as a frame, a single Step has a fixed step to run; otherwise
        // the physics time could be missing from it.
        world.Engine().GetTime().fixedDeltaTime = voxa::test::TestWorld::kFrameSec;
    }
    voxa::test::TestWorld world;
};

}  // namespace

// Each kind of work is charged to its own account: a lower bound each, since a loaded machine
// only ever makes a part longer.
TEST_F(FrameCostsTest, EachPartOfTheFrameIsChargedToItsKind) {
    world.Engine().SetMeasuringCosts(true);
    world.Step();
    const engine::FrameCosts& costs = world.Engine().LastFrameCosts();
    EXPECT_GE(costs.logicSec, kUpdateSec);
    EXPECT_GE(costs.physicsSec, kStepSec);
    EXPECT_GE(costs.uiSec, kUiSec);
    // The parts add up, so the total is at least 2 + 3 + 4 = 9 ms.
    EXPECT_GE(costs.TotalSec(), kUpdateSec + kStepSec + kUiSec);
}

TEST_F(FrameCostsTest, AFrameNobodyMeasuresCostsNothing) {
    world.Engine().SetMeasuringCosts(true);
    world.Step();
    world.Engine().SetMeasuringCosts(false);
    world.Step();
    // Exactly zero: the costs of the measured frame before must not linger once measuring is off.
    EXPECT_EQ(world.Engine().LastFrameCosts().TotalSec(), 0.0);
}
