/*
 * Plays clips on a small tree of objects and checks the pose that results. The fixture builds the
 * tree that the track paths point into, writes clip files with a chosen wrap mode, and starts the
 * component by activating its object. Tests then step the world by a fixed time and compare
 * positions, turns, scales and flags with values worked out from the keys. They also cover
 * stopping, pausing through the time scale, choosing clips by name, and copies made from a
 * template.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Animation.h"
#include "engine/render/EffectsComponents.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "tests/engine/resources/ContentFolder.h"
#include "tests/support/TestWorld.h"

using engine::Animation;
using engine::AnimationClip;
using engine::SceneObject;

namespace {

// Twenty steps make a second, so a step count times 0.05 is the clip time the expectations are
// worked out for.
constexpr double kStep = 0.05;

// Piece_3 drops and slides, turns and shrinks; A/B goes out at 1.2 s.
constexpr const char* kClip = R"({
    "length": 2, "wrap": "%WRAP%",
    "tracks": [
        {"path": "Piece_3", "property": "localPosition",
         "keys": [[0, [0, 0, 0]], [1, [0, -4, 0]], [2, [2, -4, 0]]]},
        {"path": "Piece_3", "property": "localEulerAngles", "keys": [[0, [0, 0, 0]], [2, [0, 0, 80]]]},
        {"path": "Piece_3", "property": "localScale", "keys": [[0, [1, 1, 1]], [2, [0, 0, 0]]]},
        {"path": "A/B", "property": "active", "keys": [[0, true], [1.2, false]]}]
})";

class AnimationTest : public ::testing::Test {
protected:
    // Builds A/B and Piece_3 under the debris object, matching the track paths in the clip. The
    // objects have to exist before a clip starts, or its paths lead nowhere.
    AnimationTest() {
        engine::RegisterEffectsComponents();
        SceneObject& a = SceneObject::Create("A", &debris.GetTransform());
        SceneObject::Create("B", &a.GetTransform());
        SceneObject::Create("Piece_3", &debris.GetTransform());
    }

    std::shared_ptr<const AnimationClip> WriteClip(const std::string& name, const char* wrap,
                                                   const char* text = kClip) {
        std::string body = text;
        // Puts the wrap mode in place of the six-character marker. A text without the marker is
        // written unchanged and the wrap argument then has no effect.
        if (auto at = body.find("%WRAP%"); at != std::string::npos) body.replace(at, 6, wrap);
        content.Write("VOXA/Anim/" + name + ".anim.json", body);
        return engine::Resources::Load<AnimationClip>("VOXA/Anim/" + name);
    }

    // The animation component, added with its clip set (so playAutomatically starts it).
    Animation& Animate(std::shared_ptr<const AnimationClip> clip) {
        debris.SetActive(false);
        auto& anim = debris.AddComponent<Animation>();
        anim.clip = std::move(clip);
        debris.SetActive(true);
        return anim;
    }

    // Both helpers dereference the lookup directly, so the objects must still be in the tree under
    // these names.
    engine::Transform& Piece() { return *debris.GetTransform().Find("Piece_3"); }
    SceneObject& B() { return debris.GetTransform().Find("A/B")->Owner(); }

    voxa::test::TestWorld world;
    voxa::test::ContentFolder content;
    SceneObject& debris = SceneObject::Create("Debris");
};

struct PoseCase {
    int steps;  // of 0.05 s
    glm::vec3 position;
    float turn;   // degrees about Z
    float scale;  // on every axis
    bool bActive;
};

class AnimationPoseTest : public AnimationTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(AnimationPoseTest, TheClipMovesItsChildrenAlongTheKeys) {
    Animation& anim = Animate(WriteClip("debris", "Once"));
    world.Step(GetParam().steps, kStep);
    const glm::vec3 p = Piece().LocalPosition();
    EXPECT_NEAR(p.x, GetParam().position.x, 1e-3f);
    EXPECT_NEAR(p.y, GetParam().position.y, 1e-3f);
    EXPECT_NEAR(Piece().LocalEulerAngles().z, GetParam().turn, 1e-2f);
    EXPECT_NEAR(Piece().LocalScale().y, GetParam().scale, 1e-3f);
    EXPECT_EQ(B().ActiveSelf(), GetParam().bActive);
    // Playing ends once the 2 s are reached. The small margin keeps rounding in the product from
    // deciding the comparison.
    EXPECT_EQ(anim.IsPlaying(), GetParam().steps * kStep < 2.0 - 1e-6);
}

// Step 23 is 1.15 s: x is 0.15 of the way from 0 to 2, so 0.3; the turn is 80 * 1.15 / 2 = 46; the
// scale is 1 - 0.575 = 0.425; and B is still on. Step 25 is 1.25 s, past the flag's key at 1.2. No
// row uses step 24, which falls on that key itself. The last two rows lie past the end and hold
// the final pose.
INSTANTIATE_TEST_SUITE_P(Times, AnimationPoseTest,
                         ::testing::Values(PoseCase{0, {0, 0, 0}, 0, 1, true},
                                           PoseCase{10, {0, -2, 0}, 20, 0.75f, true},
                                           PoseCase{20, {0, -4, 0}, 40, 0.5f, true},
                                           PoseCase{23, {0.3f, -4, 0}, 46, 0.425f, true},
                                           PoseCase{25, {0.5f, -4, 0}, 50, 0.375f, false},
                                           PoseCase{41, {2, -4, 0}, 80, 0, false},
                                           PoseCase{60, {2, -4, 0}, 80, 0, false}));

TEST_F(AnimationTest, OnceStopsAtItsLengthAndLoopWraps) {
    Animation& once = Animate(WriteClip("once", "Once"));
    EXPECT_FLOAT_EQ(once.Length(), 2.0f);
    world.RunFor(2.0 + 0.1, kStep);
    EXPECT_FALSE(once.IsPlaying());
    // A place no key leads to, so any further write by the clip would show.
    Piece().SetLocalPosition({9, 9, 9});
    world.Step(5, kStep);
    EXPECT_EQ(Piece().LocalPosition(), glm::vec3(9, 9, 9))
        << "a stopped clip leaves the object alone";

    // Changing the clip on a stopped component is not enough to start it; Play does that, from the
    // beginning.
    once.clip = WriteClip("loop", "Loop");
    ASSERT_TRUE(once.Play());
    world.Step(50, kStep);  // 2.5 s: half a second into the second round
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_NEAR(Piece().LocalPosition().y, -2.0f, 1e-3f);
    // B went off at 1.2 s in the first round. Half a second into the second one the key at 0
    // applies again and turns it back on.
    EXPECT_TRUE(B().ActiveSelf()) << "the flag comes back with the round";
}

TEST_F(AnimationTest, StopLeavesThePoseAndTimeScaleZeroHoldsIt) {
    Animation& anim = Animate(WriteClip("debris", "Once"));
    world.Step(10, kStep);
    // At a time scale of zero the 40 steps add nothing to the clip's time. It stays at 0.5 s,
    // where y is -2, and still counts as playing.
    world.Time().timeScale = 0.0;
    world.Step(40, kStep);
    EXPECT_NEAR(Piece().LocalPosition().y, -2.0f, 1e-3f);
    EXPECT_TRUE(anim.IsPlaying());

    world.Time().timeScale = 1.0;
    // Four more steps bring the clip to 0.7 s, and 0.7 * -4 = -2.8. Had the pause counted, the
    // clip would be past its end by now.
    world.Step(4, kStep);
    anim.Stop();
    const glm::vec3 held = Piece().LocalPosition();
    EXPECT_NEAR(held.y, -2.8f, 1e-3f);
    world.Step(20, kStep);
    EXPECT_EQ(Piece().LocalPosition(), held);
    EXPECT_FALSE(anim.IsPlaying());
}

TEST_F(AnimationTest, NamedClipsPlayByNameAndUnknownNamesAreRefused) {
    Animation& anim = Animate(WriteClip("debris", "Once"));
    anim.clips = {WriteClip("wobble", "Loop",
                            R"({"tracks": [{"path": "Piece_3", "property": "localPosition",
                                 "keys": [[0, [0, 0, 0]], [1, [0, 0, 5]]]}], "wrap": "%WRAP%"})")};
    ASSERT_TRUE(anim.clips[0]);
    EXPECT_TRUE(anim.Play("wobble"));
    EXPECT_TRUE(anim.IsPlaying("wobble"));
    // This clip gives no length, so its last key at 1 s sets it. Length follows the clip being
    // played, not the default one.
    EXPECT_FLOAT_EQ(anim.Length(), 1.0f);
    world.Step(10, kStep);
    EXPECT_NEAR(Piece().LocalPosition().z, 2.5f, 1e-3f);

    EXPECT_FALSE(anim.Play("jump"));
    EXPECT_TRUE(world.Log().Contains("no clip named \"jump\"", spdlog::level::err));
    EXPECT_TRUE(anim.IsPlaying("wobble")) << "a refused play changes nothing";
    // The default clip can be played by name as well, though it isn't in the list of extra clips.
    EXPECT_TRUE(anim.Play("debris"));
    EXPECT_FLOAT_EQ(anim.Length(), 2.0f);
}

TEST_F(AnimationTest, ATrackPathThatLeadsNowhereIsLoggedAndTheRestPlays) {
    auto clip = WriteClip("broken_path", "Once", R"({"tracks": [
        {"path": "Piece_9", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]},
        {"path": "Piece_3", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [0, 3, 0]]]}]})");
    ASSERT_TRUE(clip);
    // Activation starts the clip and looks up its paths, so the error is in the log before the
    // first step.
    Animate(clip);
    EXPECT_TRUE(world.Log().Contains("no object at track path \"Piece_9\"", spdlog::level::err));
    world.Step(20, kStep);
    // One second in, the valid track has reached its last key; the failed one before it didn't
    // hold it up.
    EXPECT_NEAR(Piece().LocalPosition().y, 3.0f, 1e-3f);
}

TEST_F(AnimationTest, PlayWithoutAClipIsRefused) {
    // Added to an active object with no clip set, so there is nothing to play at the start or on
    // request.
    Animation& anim = debris.AddComponent<Animation>();
    EXPECT_FALSE(anim.Play());
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_FLOAT_EQ(anim.Length(), 0.0f);
    EXPECT_TRUE(world.Log().Contains("has no clip", spdlog::level::err));
    // Updating without a clip has to pass quietly; nothing is checked afterwards.
    world.Step(3);
}

TEST_F(AnimationTest, TemplateCopiesKeepTheirClipAndPlayOnTheirOwnPieces) {
    // The clip files come first, because the template refers to them by path when it is loaded.
    WriteClip("debris", "Once");
    WriteClip("debris_loop", "Loop");
    content.Write("VOXA/Prefabs/Debris.prefab.json", R"({
        "name": "Debris", "active": false,
        "components": [{"type": "Animation", "clip": "VOXA/Anim/debris",
                        "clips": ["VOXA/Anim/debris_loop"], "playAutomatically": false}],
        "children": [{"name": "Piece_3"}, {"name": "A", "children": [{"name": "B"}]}]})");
    auto debrisTemplate = engine::Resources::Load<engine::Template>("VOXA/Prefabs/Debris");
    ASSERT_TRUE(debrisTemplate);
    SceneObject& copy = debrisTemplate->Instantiate();
    auto* anim = copy.GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->clip, nullptr);
    EXPECT_FLOAT_EQ(anim->Length(), 2.0f) << "the debris reset waits this long";
    EXPECT_FALSE(anim->playAutomatically);
    ASSERT_EQ(anim->clips.size(), 1u);
    // The name leads to the same clip object that the list holds.
    EXPECT_EQ(anim->FindClip("debris_loop"), anim->clips[0]);

    copy.SetActive(true);
    // With playAutomatically off, activation alone doesn't start the clip.
    EXPECT_FALSE(anim->IsPlaying());
    ASSERT_TRUE(anim->Play());
    world.Step(20, kStep);
    // Looked up from the copy's own root. The fixture's tree has a Piece_3 as well, and that one
    // must not move when the copy plays.
    const engine::Transform* copiedPiece = copy.GetTransform().Find("Piece_3");
    ASSERT_NE(copiedPiece, nullptr);
    EXPECT_NEAR(copiedPiece->LocalPosition().y, -4.0f, 1e-3f);
    EXPECT_NEAR(Piece().LocalPosition().y, 0.0f, 1e-6f) << "another tree's piece stays put";
}

}  // namespace
