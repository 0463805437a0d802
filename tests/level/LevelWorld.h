#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "data/DataSetter.h"
#include "data/VOXA_DataManager.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/mesh/MeshComponents.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/SpawnPool.h"
#include "engine/pool/SpawnPools.h"
#include "engine/render/EffectsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Assets.h"
#include "engine/settings/ScopedSettings.h"
#include "framework/VOXA_WObjectPool.h"
#include "level/LevelComponents.h"
#include "level/VOXA_TerrainManager.h"
#include "tests/support/ShippedAssets.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace voxa::test {

// A headless play scene for the tower: physics, input, the four spawn pools, the tuning values
// and the shipped templates and tables. A test may replace the Level table with its own text
// before the data manager first reads it.
class LevelWorld : public ::testing::Test {
protected:
    static constexpr float kBallRadius = 2.6f;
    static constexpr float kBallDistance = 17.5f;  // from the tower's axis, towards +Z

    void SetUp() override {
        engine::RegisterMeshComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterEffectsComponents();
        engine::RegisterPoolComponents();
        RegisterLevelComponents();
        engine::InstallInput(world.Engine());
        // Strong enough that a bounce at the game's speed rises about 20 units.
        engine::InstallPhysics(world.Engine()).SetGravity({0.0f, -350.0f, 0.0f});
        engine::Random::Global().Seed(1234);
        auto& tuning = engine::SceneObject::Create("DataSetter").AddComponent<DataSetter>();
        tuning.diamond_SignInRewards = {10, 20, 30, 40, 50, 60, 100};
        tuning.diamond_RevivePrizes = {50, 100};
        engine::SceneObject& pools = engine::SceneObject::Create("SpawnPools");
        for (const char* name : {"Floors", "Grounds", "GroundObjs", "Particles"}) {
            engine::SceneObject& o = engine::SceneObject::Create(name, &pools.GetTransform());
            // A pool registers its name as it starts.
            o.SetActive(false);
            o.AddComponent<engine::SpawnPool>().poolName = name;
            o.SetActive(true);
        }
        world.Step();
    }

    // Replaces the shipped Level table (header lines included in `rows`).
    void UseLevelTable(const std::string& text) {
        std::filesystem::create_directories(dir / "VOXA");
        std::ofstream(dir / "VOXA/Level.csv") << text;
        engine::Assets::Mount(dir.Path());
    }

    VOXA_TerrainManager& Terrain() { return *VOXA_TerrainManager::Instance(); }
    VOXA_DataManager& Data() { return *VOXA_DataManager::Instance(); }
    engine::SpawnPool& Pool(std::string_view name) { return *engine::SpawnPools::Find(name); }

    // A ball as the game's ball template makes it: tagged "Player", a rigid body that moves
    // only vertically, a sphere collider.
    engine::SceneObject& MakeBall(float height) {
        engine::SceneObject& ball = engine::SceneObject::Create("TestBall");
        ball.SetTag("Player");
        ball.GetTransform().SetPosition({0.0f, height, kBallDistance});
        ball.AddComponent<engine::SphereCollider>().SetRadius(kBallRadius);
        auto& body = ball.AddComponent<engine::Rigidbody>();
        body.SetConstraints(engine::RigidbodyConstraints::FreezePositionX |
                            engine::RigidbodyConstraints::FreezePositionZ |
                            engine::RigidbodyConstraints::FreezeRotation);
        return ball;
    }

    ShippedAssets assets;
    TempDir dir;
    engine::ScopedSettings settings;
    TestWorld world;
};

}  // namespace voxa::test
