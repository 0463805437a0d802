#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::SceneObject;
using voxa::test::Log;
using voxa::test::MakeBall;
using voxa::test::MakeBox;

namespace {

struct FallCase {
    int framesPerSec;
    float speed;           // units per second, downwards
    bool stepIsFrameTime;  // else the fixed step stays at 1/60
};

// A ball of radius 1 thrown down at a ground 2 units thick, and another at a trigger slab of the
// same thickness: neither is crossed unnoticed, whatever the frame rate and fixed step.
class FastFallTest : public voxa::test::PhysicsFixture,
                     public ::testing::WithParamInterface<FallCase> {};

TEST_P(FastFallTest, NeverTunnelsAndNeverSkipsATrigger) {
    const FallCase& c = GetParam();
    const double frameSec = 1.0 / c.framesPerSec;
    ASSERT_TRUE(physics.SetFixedStepSec(c.stepIsFrameTime ? frameSec : 1.0 / 60.0));

    SceneObject& ground = MakeBox("Ground", {0.0f, -1.0f, 0.0f}, {10.0f, 2.0f, 10.0f});
    SceneObject& slab = MakeBox("Slab", {40.0f, -1.0f, 0.0f}, {10.0f, 2.0f, 10.0f}, true);
    // Odd start heights, so that steps do not line up with the surfaces.
    SceneObject& lander =
        MakeBall("Lander", {.position = {0.0f, 31.37f, 0.0f}, .velocity = {0.0f, -c.speed, 0.0f}});
    SceneObject& diver =
        MakeBall("Diver", {.position = {40.0f, 29.81f, 0.0f}, .velocity = {0.0f, -c.speed, 0.0f}});

    // A ball made a trigger (the invincible sprint) passes through both kinds, seeing each once.
    SceneObject& floor = MakeBox("Floor", {80.0f, -1.0f, 0.0f}, {10.0f, 2.0f, 10.0f});
    SceneObject& gap = MakeBox("Gap", {80.0f, -11.0f, 0.0f}, {10.0f, 2.0f, 10.0f}, true);
    SceneObject& ghost = MakeBall(
        "Ghost",
        {.position = {80.0f, 30.53f, 0.0f}, .velocity = {0.0f, -c.speed, 0.0f}, .trigger = true});

    world.RunFor(1.5, frameSec);
    EXPECT_GT(lander.GetTransform().Position().y, 0.9f);
    EXPECT_LT(lander.GetTransform().Position().y, 1.1f);
    EXPECT_EQ(Log(lander).With("Ground"), 1);
    EXPECT_EQ(Log(ground).With("Lander"), 1);
    EXPECT_LT(diver.GetTransform().Position().y, -5.0f);
    EXPECT_EQ(Log(diver).With("Slab"), 1);
    EXPECT_EQ(Log(slab).With("Diver"), 1);
    EXPECT_LT(ghost.GetTransform().Position().y, -15.0f);
    EXPECT_EQ(Log(ghost).With("Floor"), 1);
    EXPECT_EQ(Log(ghost).With("Gap"), 1);
    EXPECT_EQ(Log(ghost).Collisions(), 0);
    EXPECT_EQ(Log(floor).Triggers() + Log(gap).Triggers(), 2);
}

std::vector<FallCase> AllCases() {
    std::vector<FallCase> cases;
    for (int fps : {30, 60, 144})
        for (float speed : {60.0f, 200.0f, 400.0f})
            for (bool frameStep : {true, false})
                cases.push_back({fps, speed, frameStep});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rates, FastFallTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             const FallCase& c = info.param;
                             return fmt::format("fps{}_speed{}_{}", c.framesPerSec,
                                                static_cast<int>(c.speed),
                                                c.stepIsFrameTime ? "frameStep" : "step60");
                         });

}  // namespace
