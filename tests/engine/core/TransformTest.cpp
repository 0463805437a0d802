/*
 * Checks the transform hierarchy: Euler angle conversion, world placement through parents, changes
 * of parent, sibling order and look-ups. World values are derived from local ones along the parent
 * chain, so the tests set one side and read the other. Computed vectors are compared with a
 * tolerance, since rotations go through quaternions and come back slightly off.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

using engine::SceneObject;
using engine::Transform;

namespace {

::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    // Each component is compared by its plain difference, so angles are not taken modulo 360:
    // 359.9999 and 0 count as different.
    if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace

class TransformTest : public ::testing::Test {
protected:
    voxa::test::TestWorld world;
};

TEST_F(TransformTest, EulerAnglesRoundTripInZxyOrder) {
    // Angles are expected back between 0 and 360, as with 350, which must not return as -10. No
    // case turns X by 90 either way, where Y and Z merge into one rotation and the original pair
    // cannot be recovered.
    const glm::vec3 cases[] = {{30, 0, 0}, {0, 180, 0}, {10, 20, 30}, {350, 45, 270}, {0, 0, 90}};
    for (glm::vec3 e : cases) {
        const glm::quat q = engine::QuatFromEuler(e);
        EXPECT_TRUE(Near(engine::EulerFromQuat(q), e)) << e.x << "," << e.y << "," << e.z;
    }
    // Z first, then X, then Y: rotating +X by Z 90 gives +Y, then Y 90 leaves it at +Y.
    const glm::quat q = engine::QuatFromEuler({0, 90, 90});
    EXPECT_TRUE(Near(q * glm::vec3(1, 0, 0), {0, 1, 0}));
    EXPECT_TRUE(Near(engine::QuatFromEuler({0, 180, 0}) * glm::vec3(0, 0, 1), {0, 0, -1}));
}

TEST_F(TransformTest, WorldPlacementComposesThroughParents) {
    Transform& root = SceneObject::Create("Root").GetTransform();
    Transform& child = SceneObject::Create("Child", &root).GetTransform();
    root.SetPosition({0, 58, 127});
    root.SetEulerAngles({0, 180, 0});
    child.SetLocalPosition({0, -15, 15});
    child.SetLocalEulerAngles({30, 0, 0});
    // Half a turn about Y makes the local offset (0, -15, 15) into (0, -15, -15); added to (0, 58,
    // 127) this gives (0, 43, 112).
    EXPECT_TRUE(Near(child.Position(), {0, 43, 112}));
    EXPECT_TRUE(Near(child.EulerAngles(), {30, 180, 0}));
    root.SetLocalScale({2, 2, 2});
    // The parent's scale stretches the offset but not the parent's own position: (0, -30, -30)
    // added to (0, 58, 127) gives (0, 28, 97).
    EXPECT_TRUE(Near(child.Position(), {0, 28, 97}));
    EXPECT_TRUE(Near(child.LossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(child.InverseTransformPoint(child.Position()), {0, 0, 0}));
}

TEST_F(TransformTest, SetParentKeepsOrResetsWorldPlacement) {
    Transform& parent = SceneObject::Create("P").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    Transform& a = SceneObject::Create("A").GetTransform();
    a.SetPosition({10, 5, 0});
    Transform& b = SceneObject::Create("B").GetTransform();
    b.SetPosition({1, 2, 3});

    // With true the world placement stays and the local values are worked out anew. The parent
    // stands at (10, 0, 0), so an offset of (0, 5, 0) remains, which a turn about Y does not
    // change.
    a.SetParent(&parent, true);
    EXPECT_TRUE(Near(a.Position(), {10, 5, 0}));
    EXPECT_TRUE(Near(a.LocalPosition(), {0, 5, 0}));
    EXPECT_TRUE(Near(a.EulerAngles(), {0, 0, 0}));

    // With false the local values stay as they are and are read relative to the new parent, so the
    // object moves in the world.
    b.SetParent(&parent, false);
    EXPECT_TRUE(Near(b.LocalPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(b.Position(), parent.TransformPoint({1, 2, 3})));
}

TEST_F(TransformTest, SiblingOrderAndLookUps) {
    Transform& root = SceneObject::Create("Root").GetTransform();
    Transform& a = SceneObject::Create("A", &root).GetTransform();
    Transform& b = SceneObject::Create("B", &root).GetTransform();
    Transform& c = SceneObject::Create("C", &b).GetTransform();
    EXPECT_EQ(a.GetSiblingIndex(), 0);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    // The order becomes B, A; setting index 0 on A then pushes B back to second place.
    b.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &b);
    a.SetSiblingIndex(0);
    EXPECT_EQ(root.GetChild(0), &a);
    EXPECT_EQ(root.FindChild("B"), &b);
    EXPECT_EQ(root.FindChild("C"), nullptr);  // direct children only
    // A slash steps down one level, so C is reached through B, and a missing last part gives null.
    EXPECT_EQ(root.Find("B/C"), &c);
    EXPECT_EQ(root.Find("B/X"), nullptr);
    EXPECT_TRUE(c.IsChildOf(root));
    EXPECT_EQ(&c.Root(), &root);
}

TEST_F(TransformTest, MovingAParentBumpsTheChildsWorldVersion) {
    Transform& root = SceneObject::Create("Root").GetTransform();
    Transform& child = SceneObject::Create("Child", &root).GetTransform();
    (void)child.Position();
    const auto before = child.WorldVersion();
    root.Rotate({0, 10, 0});
    // The child's own local values were not touched, yet its version must differ, because its
    // world placement depends on the root. Only a difference is asked for, not a certain step.
    EXPECT_NE(child.WorldVersion(), before);
}
