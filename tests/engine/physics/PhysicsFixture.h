#pragma once

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/TestWorld.h"

namespace voxa::test {

// A headless engine with a physics world stepping once per 60 Hz frame.
class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() : physics(engine::InstallPhysics(world.Engine())) {
        physics.SetFixedStepSec(TestWorld::kFrameSec);
    }

    TestWorld world;
    engine::PhysicsWorld& physics;
};

}  // namespace voxa::test
