// The display effect components on their own objects, run by the engine's frames.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/EffectsComponents.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "presentation/BlueLightFlicker.h"
#include "presentation/ParticalesCtrl.h"
#include "presentation/PresentationComponents.h"
#include "presentation/RedLightFlicker.h"
#include "presentation/scoreTxtCtrl.h"
#include "tests/support/TestWorld.h"

namespace {

// Runs the score text, the particle clean-up and the two light flickers in a bare test world, each
// on an object the test creates itself. Registration comes first in the set-up, then a test adds
// components, advances the world by game time and reads the transform, active state or light back.
// Objects that may be destroyed are watched through an engine::Ref, which turns false once its
// object is gone.
class DisplayEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterRenderComponents();
        engine::RegisterEffectsComponents();
        RegisterPresentationComponents();
    }
    voxa::test::TestWorld world;
};

TEST_F(DisplayEffectsTest, AScoreTextRisesGrowsIsHiddenHalfASecondLaterAndShowsAnewWhenReused) {
    engine::SceneObject& text = engine::SceneObject::Create("Score");
    auto& ctrl = text.AddComponent<scoreTxtCtrl>();
    engine::Ref<engine::SceneObject> ref = &text;
    world.RunFor(0.25);
    ASSERT_TRUE(ref);
    // 650 units a second for 0.25 s is 162.5; the tolerance of 20 is about 0.03 s of travel, which
    // absorbs frame rounding.
    EXPECT_NEAR(text.GetTransform().Position().y, 650.0f * 0.25f, 20.0f);
    EXPECT_NEAR(text.GetTransform().LocalScale().x, 3.0f * ctrl.total, 1e-4f);
    EXPECT_EQ(text.GetTransform().LocalScale().z, 0.0f);
    // A paused game freezes it.
    world.Time().timeScale = 0.0;
    const glm::vec3 held = text.GetTransform().Position();
    world.RunFor(2.0);
    ASSERT_TRUE(ref);
    EXPECT_EQ(text.GetTransform().Position(), held);
    world.Time().timeScale = 1.0;
    // Only scaled time counts: 0.25 s before the pause plus 0.3 s now is 0.55 s, just past the
    // half second.
    world.RunFor(0.3);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(text.ActiveSelf());

    // Switched on again, it grows from nothing where it is put and hides after its own life.
    text.GetTransform().SetPosition(glm::vec3(0.0f));
    text.SetActive(true);
    // Read before another frame runs, so the reset has to happen during the activation itself.
    EXPECT_EQ(ctrl.total, 0.0f);
    EXPECT_EQ(text.GetTransform().LocalScale(), glm::vec3(0.0f));
    world.RunFor(0.25);
    EXPECT_TRUE(text.ActiveSelf());
    EXPECT_NEAR(text.GetTransform().Position().y, 650.0f * 0.25f, 20.0f);
    world.RunFor(0.3);
    EXPECT_FALSE(text.ActiveSelf());
}

TEST_F(DisplayEffectsTest, AParticleEffectGoesOnceItsLastParticleDied) {
    engine::SceneObject& effect = engine::SceneObject::Create("Splash");
    auto& particles = effect.AddComponent<engine::ParticleSystem>();
    particles.looping = false;
    particles.duration = 0.2f;
    particles.startLifetime = engine::ParticleRange::Constant(0.3f);
    particles.rateOverTime = 0.0f;
    particles.playOnAwake = false;
    effect.AddComponent<ParticalesCtrl>();
    // With no emission over time and no play on awake, these five are the only particles whose end
    // is awaited.
    particles.Emit(5);
    engine::Ref<engine::SceneObject> ref = &effect;
    // At 0.2 s the particles, which live 0.3 s, still exist although the system's duration is used
    // up; at 0.4 s they are dead.
    world.RunFor(0.2);
    EXPECT_TRUE(ref);
    world.RunFor(0.2);
    EXPECT_FALSE(ref);
}

template <class Flicker>
void ExpectIntensitiesSpreadOverZeroToThree(voxa::test::TestWorld& world) {
    engine::SceneObject& lamp = engine::SceneObject::Create("Lamp");
    auto& light = lamp.AddComponent<engine::Light>();
    auto& flicker = lamp.AddComponent<Flicker>();
    world.Step();
    // Each bound starts at the opposite end of the range, so the first draw replaces both.
    float low = 3.0f, high = 0.0f;
    for (int i = 0; i < 200; ++i) {
        flicker.ChangeIntensity();
        EXPECT_GE(light.intensity, 0.0f);
        EXPECT_LE(light.intensity, 3.0f);
        low = std::min(low, light.intensity);
        high = std::max(high, light.intensity);
    }
    // If the draws are uniform, all 200 miss the lowest tenth with a chance of 0.9^200, below one
    // in a billion.
    EXPECT_LT(low, 0.3f);
    EXPECT_GT(high, 2.7f);
}

TEST_F(DisplayEffectsTest, BothFlickersDrawTheirLightsBrightnessFromZeroToThree) {
    ExpectIntensitiesSpreadOverZeroToThree<BlueLightFlicker>(world);
    ExpectIntensitiesSpreadOverZeroToThree<RedLightFlicker>(world);
}

}  // namespace
