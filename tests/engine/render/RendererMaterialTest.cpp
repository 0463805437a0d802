// Material ownership of renderers: what is shared, what is a renderer's own, what a clone gets.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Template.h"
#include "tests/engine/resources/ContentFolder.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

constexpr glm::vec4 kBlue{0, 0, 1, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};

// Each call makes a new material, so two calls never give a shared one. Handing it out as const
// leaves material() as the way for a test to change a renderer's colour.
std::shared_ptr<const Material> Blue() {
    auto m = std::make_shared<Material>("Blue", "Lit");
    m->SetColor("_Color", kBlue);
    return m;
}

// No window or renderer is set up, so these tests compare material pointers and values instead of
// pixels.
class RendererMaterial : public testing::Test {
protected:
    voxa::test::TestWorld world_;
};

TEST_F(RendererMaterial, WritingThroughMaterialMakesAnInstanceAndLeavesTheSharedOneAlone) {
    MeshRenderer& r = SceneObject::Create("A").AddComponent<MeshRenderer>();
    r.sharedMaterial = Blue();
    EXPECT_FALSE(r.HasMaterialInstance());
    // Without an instance the renderer draws the shared object itself, not a copy of it.
    EXPECT_EQ(r.DrawnMaterial(), r.sharedMaterial.get());

    // Calling material() is what makes the instance, as a copy of the shared material; that is why
    // the shader below is still Lit although only the colour was set.
    r.material().SetColor("_Color", kRed);
    EXPECT_TRUE(r.HasMaterialInstance());
    EXPECT_EQ(r.sharedMaterial->GetColor("_Color"), kBlue);
    EXPECT_EQ(r.DrawnMaterial()->GetColor("_Color"), kRed);
    EXPECT_EQ(r.DrawnMaterial()->Shader(), "Lit");
    // The instance is made once; its handle is the same material.
    EXPECT_EQ(&r.material(), r.DrawnMaterial());
    const std::shared_ptr<Material> handle = r.MaterialHandle();
    EXPECT_EQ(handle.get(), r.DrawnMaterial());
    // A second write must land in the same instance. If it made a new one, the handle taken above
    // would still say red.
    r.material().SetColor("_Color", kBlue);
    EXPECT_EQ(handle->GetColor("_Color"), kBlue);
}

TEST_F(RendererMaterial, ANewSharedMaterialReplacesTheInstance) {
    MeshRenderer& r = SceneObject::Create("A").AddComponent<MeshRenderer>();
    r.sharedMaterial = Blue();
    r.material().SetColor("_Color", kRed);
    auto green = std::make_shared<Material>("Green", "Unlit");
    green->SetColor("_Color", {0, 1, 0, 1});
    // The red went into an instance made from Blue, so it must not survive the change of shared
    // material.
    r.sharedMaterial = green;
    EXPECT_FALSE(r.HasMaterialInstance());
    EXPECT_EQ(r.DrawnMaterial(), green.get());
    // This call makes a fresh instance, now from green, so the two checks that no instance exists
    // have to come before it.
    EXPECT_EQ(r.material().GetColor("_Color"), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(r.material().Shader(), "Unlit");
}

TEST_F(RendererMaterial, WithoutASharedMaterialTheInstanceUsesTheRenderersDefaultShader) {
    SceneObject& o = SceneObject::Create("A");
    // With nothing to copy, material() builds an instance on the shader that the renderer's own
    // type chooses.
    EXPECT_EQ(o.AddComponent<MeshRenderer>().material().Shader(), "Lit");
    EXPECT_EQ(o.AddComponent<SpriteRenderer>().material().Shader(), "Sprite");
    // Reading DrawnMaterial makes no instance, so a renderer with neither material gives null, and
    // callers must expect that. A new object is used because the one above already has its
    // instance.
    EXPECT_EQ(SceneObject::Create("B").AddComponent<MeshRenderer>().DrawnMaterial(), nullptr);
}

TEST_F(RendererMaterial, AClonesInstanceIsACopyOfItsOwn) {
    SceneObject& source = SceneObject::Create("A");
    MeshRenderer& r = source.AddComponent<MeshRenderer>();
    r.sharedMaterial = Blue();
    r.material().SetColor("_Color", kRed);

    MeshRenderer& copy = *Clone(source).GetComponent<MeshRenderer>();
    // The clone points to the very same shared material, while its instance below is a separate
    // object.
    EXPECT_EQ(copy.sharedMaterial, r.sharedMaterial);
    ASSERT_TRUE(copy.HasMaterialInstance());
    EXPECT_NE(copy.DrawnMaterial(), r.DrawnMaterial());
    // Red shows that the copy was taken from the source's instance; a new instance of the shared
    // material would be blue.
    EXPECT_EQ(copy.DrawnMaterial()->GetColor("_Color"), kRed);
    copy.material().SetColor("_Color", {0, 1, 0, 1});
    EXPECT_EQ(r.DrawnMaterial()->GetColor("_Color"), kRed);
}

TEST_F(RendererMaterial, TemplatesNameTheSharedMaterialByPathAndTheLightTypeByName) {
    // The templates below give component types as strings, so the types are registered before the
    // first of them is loaded.
    RegisterRenderComponents();
    voxa::test::ContentFolder content;
    content.Write("VOXA/Materials/Ball.mat.json",
                  R"({"shader": "Lit", "colors": {"_Color": [0.9, 0.1, 0.2, 1]}})");
    content.Write("VOXA/Prefabs/Ball.prefab.json", R"({"name": "Ball", "components": [
        {"type": "MeshFilter", "shape": {"kind": "Sphere", "radius": 0.4}},
        {"type": "MeshRenderer", "sharedMaterial": "VOXA/Materials/Ball", "sortingOrder": 2}]})");
    // An instance belongs to one renderer at run time and cannot be named in a template. This file
    // must fail to load, with an error that mentions the key.
    content.Write("VOXA/Prefabs/Bad.prefab.json", R"({"name": "Bad", "components": [
        {"type": "MeshRenderer", "materialInstance": "VOXA/Materials/Ball"}]})");
    content.Write("VOXA/Prefabs/Lamp.prefab.json", R"({"name": "Lamp", "components": [
        {"type": "Light", "lightType": "Point", "range": 6}]})");

    auto ball = Resources::Load<Template>("VOXA/Prefabs/Ball");
    ASSERT_TRUE(ball);
    SceneObject& a = ball->Instantiate();
    SceneObject& b = ball->Instantiate();
    MeshRenderer& ra = *a.GetComponent<MeshRenderer>();
    EXPECT_EQ(ra.sortingOrder, 2);
    // Comparing shared_ptrs compares addresses, so this shows that the path resolved to the one
    // loaded material, not to an equal copy.
    EXPECT_EQ(ra.sharedMaterial, Resources::Load<Material>("VOXA/Materials/Ball"));
    // Both objects come from one template and share its material. Writing through the first must
    // leave the second with the colour from the file.
    ra.material().SetColor("_Color", kBlue);
    EXPECT_EQ(b.GetComponent<MeshRenderer>()->DrawnMaterial()->GetColor("_Color"),
              glm::vec4(0.9f, 0.1f, 0.2f, 1));

    auto lamp = Resources::Load<Template>("VOXA/Prefabs/Lamp");
    ASSERT_TRUE(lamp);
    const Light& light = *lamp->Instantiate().GetComponent<Light>();
    EXPECT_EQ(light.lightType, LightType::Point);
    EXPECT_EQ(light.range, 6);

    EXPECT_FALSE(Resources::Load<Template>("VOXA/Prefabs/Bad"));
    EXPECT_TRUE(world_.Log().Contains("materialInstance", spdlog::level::err));
}

// Without a renderer installed nothing touches GL (there is no context here to touch), and the
// drawable components still run.
TEST_F(RendererMaterial, AHeadlessWorldRunsItsDrawableComponentsWithoutGl) {
    SceneObject::Create("Camera").AddComponent<Camera>();
    SceneObject::Create("Sun").AddComponent<Light>();
    SceneObject& ball = SceneObject::Create("Ball");
    ball.AddComponent<MeshFilter>().shape.kind = MeshKind::Sphere;
    // There is no shared material here, so this also runs a renderer that has nothing but its
    // instance.
    ball.AddComponent<MeshRenderer>().material().SetColor("_Color", kRed);
    ball.AddComponent<TrailRenderer>();
    auto& sparks = ball.AddComponent<ParticleSystem>();
    // The ball drops 0.2 a step, from 0 to -5.8, and is moved before each step. The trail needs
    // that movement to gain points, and the particle system needs the passing time to emit.
    for (int i = 0; i < 30; ++i) {
        ball.GetTransform().SetPosition({0, -0.2f * i, 0});
        world_.Step();
    }
    EXPECT_GT(sparks.ParticleCount(), 0u);
    EXPECT_GT(ball.GetComponent<TrailRenderer>()->PointCount(), 1u);
    // Confirms that the world really had no renderer, without which the checks above would say
    // nothing about headless runs.
    EXPECT_EQ(world_.Engine().GetSystem<RenderSystem>(), nullptr);
}

}  // namespace
}  // namespace engine
