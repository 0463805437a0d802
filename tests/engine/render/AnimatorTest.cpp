/*
 * Checks how an Animator turns game time into a normalized state time and into the scale of its
 * object. The tests build a two-second clip in code, or read a one-second one from a template,
 * then advance the test world in steps and compare the state's time with the pose. World and
 * object are made anew for each test, so a changed speed, time scale or state name does not reach
 * the next one.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/EffectsComponents.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "tests/engine/resources/ContentFolder.h"
#include "tests/support/TestWorld.h"

using engine::AnimationClip;
using engine::Animator;
using engine::AnimTrack;
using engine::AnimWrapMode;
using engine::SceneObject;

namespace {

constexpr double kStep = 0.05;

// The logo grows from nothing to full size over two seconds.
std::shared_ptr<const AnimationClip> LogoClip(AnimWrapMode wrap = AnimWrapMode::Once) {
    AnimTrack grow{
        "", engine::AnimProperty::LocalScale, {{0.0f, {0, 0, 0, 0}}, {2.0f, {1, 1, 1, 0}}}};
    return std::make_shared<const AnimationClip>("logo_show", 2.0f, wrap,
                                                 std::vector<AnimTrack>{grow});
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() { engine::RegisterEffectsComponents(); }

    // The object is inactive while the component is added and given its clip, so the animator
    // first wakes with the clip in place. Added to an active object, it would wake before the clip
    // was set.
    Animator& MakeAnimator(std::shared_ptr<const AnimationClip> clip) {
        logo.SetActive(false);
        auto& animator = logo.AddComponent<Animator>();
        animator.clip = std::move(clip);
        logo.SetActive(true);
        return animator;
    }
    float Scale() const { return logo.GetTransform().LocalScale().x; }

    voxa::test::TestWorld world;
    // Members are initialised in the order of declaration, so this has to stay below `world` for
    // the object to be created in it.
    SceneObject& logo = SceneObject::Create("Logo");
};

TEST_F(AnimatorTest, NormalizedTimeReachesOneAfterTheClipAndKeepsGrowing) {
    Animator& animator = MakeAnimator(LogoClip());
    EXPECT_FLOAT_EQ(animator.GetCurrentStateNormalizedTime(0), 0.0f);
    // 20 steps of 0.05 s make one second, half of the two-second clip, so time and scale both
    // stand at 0.5.
    world.Step(20, kStep);
    EXPECT_NEAR(animator.GetCurrentStateNormalizedTime(0), 0.5f, 1e-4f);
    EXPECT_NEAR(Scale(), 0.5f, 1e-4f);

    // What the logo scene does: wait for one full play, then hold the last frame.
    int frames = 0;
    // The frame limit ends the loop if the state's time ever stops growing, so a failure shows up
    // as a wrong frame count and not as a hang.
    while (animator.GetCurrentStateNormalizedTime(0) < 1.0f && frames < 1000) {
        world.Step(1, kStep);
        ++frames;
    }
    // The second half of the clip takes another second. One frame more is allowed, as the summed
    // time may land just short of 1.
    EXPECT_NEAR(frames * kStep, 1.0, kStep + 1e-9);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    world.Step(20, kStep);
    // About two seconds played plus one more gives 3 / 2 = 1.5. An extra frame from the loop above
    // adds 0.05 / 2 = 0.025, which the tolerance covers.
    EXPECT_NEAR(animator.GetCurrentStateNormalizedTime(0), 1.5f, 0.03f) << "it grows past 1";
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "a clip that does not loop holds its last pose";

    const engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "logo_show");
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_FALSE(info.loop);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroFreezesIt) {
    Animator& animator = MakeAnimator(LogoClip());
    animator.speed = 2.0f;
    // 10 steps are 0.5 s of game time; at double speed that is one second of the clip.
    world.Step(10, kStep);
    EXPECT_NEAR(animator.GetCurrentStateNormalizedTime(0), 0.5f, 1e-4f);

    animator.speed = 0.0f;
    world.Step(40, kStep);
    EXPECT_NEAR(animator.GetCurrentStateNormalizedTime(0), 0.5f, 1e-4f);
    EXPECT_NEAR(Scale(), 0.5f, 1e-4f);

    // Speed is back to normal, so only the time scale can hold the state still now.
    animator.speed = 1.0f;
    world.Time().timeScale = 0.0;
    world.Step(40, kStep);
    EXPECT_NEAR(animator.GetCurrentStateNormalizedTime(0), 0.5f, 1e-4f) << "game time stands still";
}

TEST_F(AnimatorTest, LoopingStatesStartOverWhileTheirTimeCountsOn) {
    Animator& animator = MakeAnimator(LogoClip(AnimWrapMode::Loop));
    world.Step(50, kStep);
    // 50 steps are 2.5 s, or 1.25 plays of the clip. The state's time keeps the whole plays, while
    // the pose uses just the fraction, 0.25.
    EXPECT_NEAR(animator.GetCurrentStateNormalizedTime(0), 1.25f, 1e-4f);
    EXPECT_NEAR(Scale(), 0.25f, 1e-4f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).loop);
}

TEST_F(AnimatorTest, PlayJumpsToANormalizedTimeAndRefusesUnknownStatesAndLayers) {
    Animator& animator = MakeAnimator(LogoClip());
    EXPECT_TRUE(animator.Play("logo_show", 0, 0.75f));
    EXPECT_NEAR(animator.GetCurrentStateNormalizedTime(0), 0.75f, 1e-5f);
    EXPECT_NEAR(Scale(), 0.75f, 1e-5f) << "the pose follows at once";

    EXPECT_FALSE(animator.Play("logo_hide"));
    EXPECT_TRUE(world.Log().Contains("no state \"logo_hide\"", spdlog::level::err));
    EXPECT_FALSE(animator.Play("logo_show", 3));
    // Asking for the time of another layer gives 0 and does not fail.
    EXPECT_FLOAT_EQ(animator.GetCurrentStateNormalizedTime(2), 0.0f);
    EXPECT_TRUE(world.Log().Contains("only layer 0", spdlog::level::err));
    // Neither refused call to Play moved the state that was already there.
    EXPECT_NEAR(animator.GetCurrentStateNormalizedTime(0), 0.75f, 1e-5f);

    // The clip is still called logo_show; Play goes by the state name once one is set, and without
    // a start time it begins at 0.
    animator.stateName = "Show";
    EXPECT_TRUE(animator.Play("Show"));
    EXPECT_FLOAT_EQ(animator.GetCurrentStateNormalizedTime(0), 0.0f);
}

TEST_F(AnimatorTest, WithoutAClipTheStateCountsAsPlayedThrough) {
    Animator& animator = MakeAnimator(nullptr);
    // The warning comes when the object is activated, before the first step.
    EXPECT_TRUE(world.Log().Contains("has no clip", spdlog::level::warn));
    world.Step();
    EXPECT_GE(animator.GetCurrentStateNormalizedTime(0), 1.0f)
        << "a scene waiting for the end must not wait forever";
}

TEST_F(AnimatorTest, ReadsItsClipAndSpeedFromATemplate) {
    voxa::test::ContentFolder content;
    content.Write(
        "VOXA/Anim/logo_show.anim.json",
        R"({"tracks": [{"property": "localScale", "keys": [[0, [0, 0, 0]], [1, [1, 1, 1]]]}]})");
    content.Write("VOXA/Prefabs/Logo.prefab.json", R"({"name": "Logo",
        "components": [{"type": "Animator", "clip": "VOXA/Anim/logo_show", "speed": 0.5}]})");
    auto logoTemplate = engine::Resources::Load<engine::Template>("VOXA/Prefabs/Logo");
    ASSERT_TRUE(logoTemplate);
    SceneObject& copy = logoTemplate->Instantiate();
    auto* animator = copy.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(animator->speed, 0.5f);
    world.Step(10, kStep);
    // The clip file gives no length, so its last key at 1 s sets it. 10 steps at half speed are
    // 0.25 s of that second.
    EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(0), 0.25f, 1e-4f);
    EXPECT_NEAR(copy.GetTransform().LocalScale().x, 0.25f, 1e-4f);
}

}  // namespace
