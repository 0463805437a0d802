#include <gtest/gtest.h>

#include "devtools/DevtoolsComponents.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/mesh/MeshComponents.h"
#include "engine/physics/Physics.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/EffectsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/DataSceneSource.h"
#include "engine/settings/ScopedSettings.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "tests/support/ShippedAssets.h"
#include "tests/support/TestWorld.h"

using engine::SceneObject;

// The LevelPreview developer scene played headless: the pools, tuning values and physics of a
// scene file, the shipped templates, and a ball made from its template.
TEST(LevelSceneTest, ThePreviewBuildsLevelOneAndTheBallComesToRestOnTheTopFloor) {
    voxa::test::ShippedAssets assets;
    engine::ScopedSettings settings;
    voxa::test::TestWorld world;
    engine::RegisterMeshComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterEffectsComponents();
    engine::RegisterPoolComponents();
    // The ball's score text is a user-interface template.
    engine::ui::RegisterUiComponents();
    RegisterGameComponents();
    RegisterDevtoolsComponents();
    engine::InstallInput(world.Engine());
    engine::InstallPhysics(world.Engine());
    engine::DataSceneSource source;
    world.Engine().Scenes().SetSource(&source);
    world.Engine().Scenes().LoadScene(std::string("LevelPreview"));
    world.Step(2);

    const SceneObject* platform = SceneObject::Find("Platform");
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->GetTransform().ChildCount(), 12);
    const SceneObject* ball = SceneObject::Find("PlayerBall_01");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Tag(), "Player");
    world.RunFor(1.5);
    // Resting on the top floor's ring (its top at 0) with its radius of 2.6.
    EXPECT_NEAR(ball->GetTransform().Position().y, 2.6f, 0.1f);
    EXPECT_EQ(world.Log().Count(spdlog::level::err), 0u);
}
