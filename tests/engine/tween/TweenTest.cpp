/*
 * Tests tweens of position, scale, rotation and plain values as they run through an engine's
 * frames. The fixture installs the tween system and supplies one object. A typical test starts a
 * tween, runs frames of 0.1 s and compares the object with the eased value worked out by hand.
 * Further tests cover the ways a tween ends early (a kill by object or by handle, or the loss of
 * its target or linked object) and require that its completion callback then stays silent. The
 * last test does without the fixture to see what happens when no system is installed.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

using engine::Ease;
using engine::RotateMode;
using engine::SceneObject;
using engine::Tweens;
using engine::TweenSpace;

namespace {

// A component with a plain value, as a UI rectangle's size would be.
class Gauge : public engine::Component {
    VOXA_COMPONENT(Gauge, engine::Component)
public:
    float level = 0.0f;
};

VOXA_DEFINE_COMPONENT(Gauge)

}  // namespace

class TweenTest : public ::testing::Test {
protected:
    // The members are built from top to bottom: the world first, then the tween system in its
    // engine, then the object, and last a reference into that object.
    voxa::test::TestWorld world;
    engine::TweenSystem& tweens = engine::InstallTweens(world.Engine());
    SceneObject& box = SceneObject::Create("Box");
    engine::Transform& t = box.GetTransform();

    // Runs frames of 0.1 s (exact fractions of the durations used below).
    void Run(int frames) { world.Step(frames, 0.1); }
};

TEST_F(TweenTest, MoveUsesTheQuadraticEaseOutByDefaultAndLandsExactly) {
    t.SetLocalPosition({-800, 550, 0});
    int done = 0;
    Tweens::Move(t, {800, 550, 0}, 2.0f).OnComplete([&] { ++done; });
    Run(10);  // half way in time: 3/4 of the way
    // The default ease at half time is 1 - 0.5 * 0.5 = 0.75, so x has covered 1200 of its 1600
    // units and stands at 400.
    EXPECT_NEAR(t.LocalPosition().x, -800 + 1600 * 0.75f, 1e-3);
    Run(10);
    // Compared exactly: the last frame has to set the target itself, not a sum of steps that comes
    // close to it.
    EXPECT_EQ(t.LocalPosition(), glm::vec3(800, 550, 0));
    EXPECT_EQ(done, 1);
    Run(10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, WorldMoveReachesTheWorldPointUnderAMovedParent) {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.GetTransform().SetPosition({100, 0, 0});
    t.SetParent(&parent.GetTransform(), false);
    Tweens::Move(t, {0, 10, 0}, 1.0f, TweenSpace::World).SetEase(Ease::Linear);
    Run(10);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(t.Position(), glm::vec3(0, 10, 0), 1e-3f)));
    // The parent sits at x = 100, so world x 0 is local x -100. A tween that ignored the space
    // would end at local 0.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(t.LocalPosition(), glm::vec3(-100, 10, 0), 1e-3f)));
}

TEST_F(TweenTest, NothingMovesAtTimeScaleZeroAndTheTweenGoesOnAfterwards) {
    Tweens::Scale(t, 2.0f, 1.0f).SetEase(Ease::Linear);
    Run(5);
    EXPECT_NEAR(t.LocalScale().x, 1.5f, 1e-4);
    world.Time().timeScale = 0.0;
    Run(50);
    EXPECT_NEAR(t.LocalScale().x, 1.5f, 1e-4);
    world.Time().timeScale = 0.5;
    Run(4);  // 0.2 s of game time
    // The scale grows by 1 per second, so 0.2 s takes it from 1.5 to 1.7. The 50 frames spent at
    // time scale zero must not be made up for.
    EXPECT_NEAR(t.LocalScale().x, 1.7f, 1e-4);
}

TEST_F(TweenTest, PulseTurnsItselfRoundFromItsCompletionCallback) {
    // Grow to 1.1 over 1.5 s, shrink back over 1.5 s, again and again.
    int grows = 0, shrinks = 0;
    // Declared together because each function passes the other on. Both need their bodies before
    // grow() is called, or an empty function would be handed to OnComplete.
    std::function<void()> grow, shrink;
    grow = [&] {
        ++grows;
        Tweens::Scale(t, 1.1f, 1.5f).SetEase(Ease::InOutCirc).OnComplete(shrink);
    };
    shrink = [&] {
        ++shrinks;
        Tweens::Scale(t, 1.0f, 1.5f).SetEase(Ease::InOutCirc).OnComplete(grow);
    };
    grow();
    Run(15);  // the grow ends; the shrink waits for the next frame
    EXPECT_NEAR(t.LocalScale().x, 1.1f, 1e-6);
    // The completion callback has already run and created the shrink, yet the scale still reads
    // 1.1, so a tween made in a callback does not move in that same frame.
    EXPECT_EQ(shrinks, 1);
    // At 0.8 of 1.5 s the curve has covered about 68% of the way, which puts the scale near 1.03.
    Run(8);  // 0.8 s into the shrink: past the middle of the curve
    EXPECT_LT(t.LocalScale().x, 1.05f);
    EXPECT_GT(t.LocalScale().x, 1.0f);
    // The shrink ends in its 15th frame and starts the second grow, which gets one frame here.
    // Each tween replaces the one before it, so the number of active ones stays at 1.
    Run(8);
    EXPECT_EQ(grows, 2);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenTest, KillByObjectStopsItsTransformTweensWithoutCallbacks) {
    SceneObject& other = SceneObject::Create("Other");
    bool called = false;
    Tweens::Move(t, {10, 0, 0}, 1.0f).OnComplete([&] { called = true; });
    Tweens::Scale(t, 3.0f, 1.0f);
    Tweens::Move(other.GetTransform(), {5, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Run(5);
    const glm::vec3 where = t.LocalPosition();
    EXPECT_TRUE(Tweens::IsTweening(box));
    // The count covers the move and the scale of this object. The tween of the other object is
    // untouched and reaches 5 below.
    EXPECT_EQ(Tweens::Kill(box), 2);
    EXPECT_FALSE(Tweens::IsTweening(box));
    Run(10);
    // A killed tween leaves its target where it was, neither finishing the move nor going back to
    // the start.
    EXPECT_EQ(t.LocalPosition(), where);
    EXPECT_FALSE(called);
    EXPECT_EQ(other.GetTransform().LocalPosition(), glm::vec3(5, 0, 0));
}

TEST_F(TweenTest, KillByHandleAndFromInsideAnotherCallback) {
    engine::TweenHandle slow = Tweens::Move(t, {10, 0, 0}, 2.0f);
    SceneObject& other = SceneObject::Create("Other");
    // Completes in the fifth frame and kills slow while the tweens are being updated, so the
    // system has to cope with a tween vanishing in the middle of its pass.
    Tweens::Move(other.GetTransform(), {1, 0, 0}, 0.5f).OnComplete([&] { slow.Kill(); });
    Run(5);
    EXPECT_FALSE(slow.IsActive());
    const float x = t.LocalPosition().x;
    Run(20);
    EXPECT_EQ(t.LocalPosition().x, x);
    // A second kill finds nothing left to stop and answers false.
    EXPECT_FALSE(slow.Kill());
}

TEST_F(TweenTest, DestroyedTargetOrLinkEndsTheTweenSilently) {
    SceneObject& holder = SceneObject::Create("Screen");
    SceneObject& other = SceneObject::Create("Other");
    int calls = 0;
    Tweens::Move(t, {10, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    engine::TweenHandle linked =
        Tweens::Move(other.GetTransform(), {1, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    // The target of this tween stays alive throughout, so the loss of holder is the one thing that
    // can end it. The first tween has no link and ends with its own target.
    linked.SetLink(holder);
    Run(3);
    engine::DestroyImmediate(&box);
    engine::DestroyImmediate(&holder);
    EXPECT_FALSE(linked.IsActive());
    Run(20);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayWaitsInGameTimeAndReadsTheStartWhenItBegins) {
    Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(3);
    EXPECT_EQ(t.LocalPosition().x, 0.0f);
    t.SetLocalPosition({4, 0, 0});  // moved while the tween waits
    Run(2);                         // 0.5 s: starts now from 4
    Run(5);
    // Half way from 4 to 10 is 7. Had the start been read when the tween was created, the result
    // would be 5.
    EXPECT_NEAR(t.LocalPosition().x, 7.0f, 1e-4);
}

struct RotateCase {
    const char* name;
    float fromDeg;
    float toDeg;
    RotateMode mode;
    float halfwayDeg;  // linear ease, as Transform reads it back in [0, 360)
};

class TweenRotateTest : public TweenTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(TweenRotateTest, TurnsTheWayTheModeSays) {
    const RotateCase& c = GetParam();
    t.SetLocalEulerAngles({0, 0, c.fromDeg});
    Tweens::Rotate(t, {0, 0, c.toDeg}, 1.0f, c.mode).SetEase(Ease::Linear);
    Run(5);
    EXPECT_NEAR(t.LocalEulerAngles().z, c.halfwayDeg, 1e-2);
    Run(5);
    // fmod keeps the sign of its first argument, so -3300 gives -60, and adding a turn yields the
    // 300 that Transform reports.
    float end = std::fmod(c.toDeg, 360.0f);
    if (end < 0) end += 360.0f;
    EXPECT_NEAR(t.LocalEulerAngles().z, end, 1e-2);
}

// From 350 to 10 the short way is +20 degrees, half way at 360, which reads as 0. The full
// difference is -340 degrees, half way at 180.
INSTANTIATE_TEST_SUITE_P(
    Modes, TweenRotateTest,
    ::testing::Values(RotateCase{"Shortest350To10", 350, 10, RotateMode::Shortest, 0},
                      RotateCase{"Full350To10", 350, 10, RotateMode::FullDifference, 180},
                      RotateCase{"Shortest10To350", 10, 350, RotateMode::Shortest, 0},
                      // Nine turns and a sixth: half way is -1650, which reads 150 (the short
                      // way would read 330).
                      RotateCase{"FullNineTurns", 0, -3300, RotateMode::FullDifference, 150},
                      RotateCase{"ShortestNineTurns", 0, -3300, RotateMode::Shortest, 330}),
    [](const ::testing::TestParamInfo<RotateCase>& info) { return info.param.name; });

TEST_F(TweenTest, FullDifferenceWheelTurnsEveryDegreeWithQuadraticEaseOut) {
    // Sample the angle as turned so far: it must never jump the short way.
    t.SetLocalEulerAngles({0, 0, 120});
    Tweens::Rotate(t, {0, 0, -3660}, 5.0f, RotateMode::FullDifference);
    float previous = 120.0f;
    float turned = 0.0f;
    for (int i = 0; i < 50; ++i) {
        Run(1);
        const float now = t.LocalEulerAngles().z;
        // Ten whole turns are subtracted to make the number negative, so a wheel turning backwards
        // past zero still gives a negative step: from 10 to 220 is 210 - 3600 = -3390, which
        // leaves -150. The fastest frame is the first, at about 150 degrees. No frame reaches a
        // full turn, and the remainder loses nothing.
        float step = std::fmod(now - previous - 360.0f * 10, 360.0f);  // in (-360, 0]
        if (step > 0) step -= 360.0f;
        turned += step;
        previous = now;
    }
    // The total is -3780 degrees, ten and a half turns. Going the short way would end at the same
    // angle with far less turning, which the final angle alone could not reveal.
    EXPECT_NEAR(turned, -3660.0f - 120.0f, 0.5f);
}

TEST_F(TweenTest, ValueTweenDrivesAnyComponentField) {
    Gauge& gauge = box.AddComponent<Gauge>();
    engine::Ref<Gauge> ref(&gauge);
    // The field has no tween call of its own, so the tween gets a function that reads the value
    // and one that writes it. The first argument names the component it belongs to.
    Tweens::Value<float>(
        gauge, [ref] { return ref->level; }, [ref](float v) { ref->level = v; }, 10.0f, 1.0f)
        .SetEase(Ease::InQuad);
    Run(5);
    // InQuad at half time is 0.25, and a quarter of the way from 0 to 10 is 2.5.
    EXPECT_NEAR(gauge.level, 2.5f, 1e-4);
    EXPECT_EQ(Tweens::Kill(box), 1);  // a component's tweens belong to its object
    Run(5);
    EXPECT_NEAR(gauge.level, 2.5f, 1e-4);
}

// Uses its own world because the fixture would install the tween system. A call then logs an error
// and returns a null handle, so calling code keeps running.
TEST(TweenInstallTest, CallsWithoutATweenSystemAnswerNullHandles) {
    voxa::test::TestWorld world;
    SceneObject& o = SceneObject::Create("O");
    EXPECT_TRUE(Tweens::Move(o.GetTransform(), {1, 1, 1}, 1.0f).IsNull());
    EXPECT_TRUE(world.Log().Contains("not installed", spdlog::level::err));
    // Comes last because it installs the system. The second call must return the first one's
    // system, not a new one.
    EXPECT_EQ(&engine::InstallTweens(world.Engine()), &engine::InstallTweens(world.Engine()));
}
