/*
 * Checks how animation clips are read from JSON and sampled. Good files are written to a content
 * folder, loaded, and their tracks sampled at chosen times; one table maps elapsed time onto a
 * clip for each wrap mode, and another feeds in broken files and looks for the logged reason. A
 * clip turns elapsed time into clip time, and its tracks are then sampled at that time, so the two
 * halves are tested apart.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/render/AnimationClip.h"
#include "engine/resources/Resources.h"
#include "tests/engine/resources/ContentFolder.h"
#include "tests/support/TestWorld.h"

using engine::AnimationClip;
using engine::AnimProperty;
using engine::AnimWrapMode;

namespace {

// Covers the three kinds of value a track can hold: a vector, a rotation written as Euler degrees,
// and a flag. The comment inside the text has to be accepted by the loader too.
constexpr const char* kBreak = R"({
    // Pieces fly apart; one of them goes out halfway through.
    "length": 2, "wrap": "Loop",
    "tracks": [
        {"path": "Piece_3", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [0, -4, 0]]]},
        {"path": "A/B", "property": "localRotation", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]},
        {"path": "", "property": "active", "keys": [[0, true], [1.2, false]]}]
})";

class AnimationClipTest : public ::testing::Test {
protected:
    voxa::test::TestWorld world;
    voxa::test::ContentFolder content;
};

TEST_F(AnimationClipTest, ReadsTracksAndSamplesThem) {
    content.Write("VOXA/Anim/debris_break.anim.json", kBreak);
    auto clip = engine::Resources::Load<AnimationClip>("VOXA/Anim/debris_break");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "debris_break");
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
    EXPECT_EQ(clip->WrapMode(), AnimWrapMode::Loop);
    ASSERT_EQ(clip->Tracks().size(), 3u);

    const auto& move = clip->Tracks()[0];
    EXPECT_EQ(move.path, "Piece_3");
    // A quarter of the way from 0 to -4, so -1.
    EXPECT_FLOAT_EQ(move.Sample(0.25f).y, -1.0f);
    EXPECT_FLOAT_EQ(move.Sample(5.0f).y, -4.0f) << "held after the last key";

    const glm::vec4 q = clip->Tracks()[1].Sample(0.5f);
    // The sample carries the quaternion as x, y, z, w, while this glm constructor takes w first.
    // Passing the parts in storage order would give another rotation.
    const glm::vec3 euler = engine::EulerFromQuat(glm::quat(q.w, q.x, q.y, q.z));
    EXPECT_NEAR(euler.y, 45.0f, 1e-3f) << "rotations turn the short way, evenly";

    const auto& active = clip->Tracks()[2];
    EXPECT_EQ(active.property, AnimProperty::Active);
    EXPECT_EQ(active.Sample(1.19f).x, 1.0f) << "the flag holds until the next key";
    // A key counts from its own time on, so at exactly 1.2 the flag is already off.
    EXPECT_EQ(active.Sample(1.2f).x, 0.0f);
}

TEST_F(AnimationClipTest, WithoutALengthTheLastKeyEndsTheClip) {
    content.Write(
        "VOXA/Anim/short.anim.json",
        R"({"tracks": [{"property": "localScale", "keys": [[0, [1, 1, 1]], [0.75, [0, 0, 0]]]}]})");
    auto clip = engine::Resources::Load<AnimationClip>("VOXA/Anim/short");
    ASSERT_TRUE(clip);
    // The last key is at 0.75 s.
    EXPECT_FLOAT_EQ(clip->Length(), 0.75f);
    // With no wrap mode given the clip plays once, and a track without a path has an empty one.
    EXPECT_EQ(clip->WrapMode(), AnimWrapMode::Once);
    EXPECT_EQ(clip->Tracks()[0].path, "");
}

struct WrapCase {
    AnimWrapMode wrap;
    double elapsed;
    float sampled;
};

class AnimationClipWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(AnimationClipWrapTest, ElapsedTimeMapsOntoTheClip) {
    // Built directly and without tracks, since mapping time needs just the length and the wrap
    // mode. No world or file is involved.
    const AnimationClip clip("c", 2.0f, GetParam().wrap, {});
    EXPECT_NEAR(clip.SampleTime(GetParam().elapsed), GetParam().sampled, 1e-5f);
}

// On a clip of 2 s, Once and ClampForever hold at 2, and Loop takes the remainder: 2.5 gives 0.5,
// and 4.0 lands on 0 rather than on the end. A negative time gives 0 and isn't wrapped back to 1.
INSTANTIATE_TEST_SUITE_P(Modes, AnimationClipWrapTest,
                         ::testing::Values(WrapCase{AnimWrapMode::Once, 0.5, 0.5f},
                                           WrapCase{AnimWrapMode::Once, 3.0, 2.0f},
                                           WrapCase{AnimWrapMode::ClampForever, 9.0, 2.0f},
                                           WrapCase{AnimWrapMode::Loop, 2.5, 0.5f},
                                           WrapCase{AnimWrapMode::Loop, 4.0, 0.0f},
                                           WrapCase{AnimWrapMode::Loop, -1.0, 0.0f}));

// One malformed file and the reason expected for it.
struct BrokenCase {
    const char* text;
    const char* why;  // a fragment of the logged reason
};

class AnimationClipBrokenTest : public ::testing::TestWithParam<BrokenCase> {
protected:
    voxa::test::TestWorld world;
    voxa::test::ContentFolder content;
};

TEST_P(AnimationClipBrokenTest, IsLoggedWithTheFileAndLoadsNothing) {
    content.Write("VOXA/Anim/bad.anim.json", GetParam().text);
    EXPECT_FALSE(engine::Resources::Load<AnimationClip>("VOXA/Anim/bad"));
    // The log has to name the full file path with its extension, although the clip was asked for
    // without it.
    EXPECT_TRUE(world.Log().Contains("VOXA/Anim/bad.anim.json", spdlog::level::err));
    EXPECT_TRUE(world.Log().Contains(GetParam().why, spdlog::level::err))
        << "expected the reason \"" << GetParam().why << "\"";
}

// Each row should fail for its own reason, so a new one needs text that is otherwise acceptable;
// an earlier fault would be reported instead of the one meant.
INSTANTIATE_TEST_SUITE_P(
    Files, AnimationClipBrokenTest,
    ::testing::Values(
        BrokenCase{R"({"length": 1, "tracks": [)", "parse"}, BrokenCase{R"([1, 2])", "JSON object"},
        BrokenCase{R"({"lenght": 1})", "unknown key \"lenght\""},
        BrokenCase{R"({"wrap": "Bounce"})", "unknown wrap mode \"Bounce\""},
        BrokenCase{R"({"tracks": [{"property": "colour", "keys": [[0, [1, 1, 1]]]}]})",
                   "unknown property \"colour\""},
        BrokenCase{
            R"({"tracks": [{"property": "localScale", "keys": [[1, [1, 1, 1]], [0, [0, 0, 0]]]}]})",
            "ascend"},
        BrokenCase{R"({"tracks": [{"property": "localPosition", "keys": [[0, [1, 1]]]}]})",
                   "bad localPosition value"},
        BrokenCase{R"({"tracks": [{"property": "active", "keys": [[0, "yes"]]}]})",
                   "true or false"},
        BrokenCase{R"({"tracks": [{"property": "active", "keys": []}]})", "non-empty"},
        BrokenCase{
            R"({"tracks": [{"path": "../Other", "property": "active", "keys": [[0, true]]}]})",
            "track path"},
        BrokenCase{R"({"length": -1})", "\"length\" must be >= 0"}));

}  // namespace
