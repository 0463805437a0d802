/*
 * Pins down which lifecycle callbacks a component gets, and in what order, as objects are
 * activated, disabled, reparented, destroyed or shut down. Recorder writes each callback with its
 * object's name into one shared journal, which the tests compare as a whole, so a surplus callback
 * fails as surely as a missing one. OnCreate and OnEnable arrive at once on activation, while
 * OnStart and the updates wait for the next Step.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::SceneObject;
using voxa::test::Recorder;
using Journal = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    // The journal is static and outlives each test, so entries of the test before have to go.
    void SetUp() override { Recorder::Journal().clear(); }
    Journal& J() { return Recorder::Journal(); }
    voxa::test::TestWorld world;
};

TEST_F(LifecycleTest, CallbacksRunInDocumentedOrder) {
    SceneObject& a = SceneObject::Create("A");
    // The flag is set after AddComponent has returned; creation and enabling are already in the
    // journal by then, but no update is.
    a.AddComponent<Recorder>().journalUpdates = true;
    EXPECT_EQ(J(), (Journal{"A.OnCreate", "A.OnEnable"}));
    world.Step();
    EXPECT_EQ(J(),
              (Journal{"A.OnCreate", "A.OnEnable", "A.OnStart", "A.OnUpdate", "A.OnLateUpdate"}));
    J().clear();
    a.SetActive(false);
    // The object is already inactive, so destroying it brings no second OnDisable.
    engine::Destroy(a);
    world.Step();
    EXPECT_EQ(J(), (Journal{"A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectCreatesAtFirstActivation) {
    SceneObject& a = SceneObject::Create("A");
    a.SetActive(false);
    // Adding to an inactive object delivers no callback, not even OnCreate, however many frames
    // pass.
    Recorder& r = a.AddComponent<Recorder>();
    world.Step(3);
    EXPECT_TRUE(J().empty());
    EXPECT_EQ(r.updates, 0);
    a.SetActive(true);
    EXPECT_EQ(J(), (Journal{"A.OnCreate", "A.OnEnable"}));
    world.Step();
    EXPECT_EQ(r.updates, 1);
    // Switched off and on with no step between: both callbacks are still delivered, as they follow
    // the call and not the frame.
    a.SetActive(false);
    a.SetActive(true);
    world.Step();
    // OnCreate and OnStart happen once; OnEnable and OnDisable follow every toggle.
    EXPECT_EQ(J(), (Journal{"A.OnCreate", "A.OnEnable", "A.OnStart", "A.OnDisable", "A.OnEnable"}));
}

TEST_F(LifecycleTest, ParentActivityDrivesChildren) {
    SceneObject& parent = SceneObject::Create("P");
    SceneObject& child = SceneObject::Create("C", &parent.GetTransform());
    Recorder& r = child.AddComponent<Recorder>();
    J().clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The parent changes whether the child is active in the hierarchy, but leaves the child's own
    // switch alone.
    EXPECT_TRUE(child.ActiveSelf());
    world.Step();
    EXPECT_EQ(r.updates, 0);
    // A child switched off stays off when its parent comes back.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(J(), (Journal{"C.OnDisable"}));
    child.SetActive(true);
    EXPECT_EQ(J(), (Journal{"C.OnDisable", "C.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabled) {
    SceneObject& a = SceneObject::Create("A");
    a.SetActive(false);
    Recorder& r = a.AddComponent<Recorder>();
    // Disabled before the first activation, so OnCreate is the one callback that activation
    // brings.
    r.SetEnabled(false);
    a.SetActive(true);
    world.Step();
    EXPECT_EQ(J(), (Journal{"A.OnCreate"}));
    r.SetEnabled(true);
    // OnStart was held back with OnEnable, and comes in the first step after enabling, ahead of
    // that frame's update.
    world.Step();
    EXPECT_EQ(J(), (Journal{"A.OnCreate", "A.OnEnable", "A.OnStart"}));
    EXPECT_EQ(r.updates, 1);
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
    SceneObject& off = SceneObject::Create("Off");
    off.SetActive(false);
    SceneObject& a = SceneObject::Create("A");
    a.AddComponent<Recorder>();
    J().clear();
    // Moving under an inactive parent acts like deactivation, and OnDisable arrives within
    // SetParent, without a step.
    a.GetTransform().SetParent(&off.GetTransform());
    EXPECT_EQ(J(), (Journal{"A.OnDisable"}));
    EXPECT_FALSE(a.ActiveInHierarchy());
}

TEST_F(LifecycleTest, QuitReachesEveryCreatedComponent) {
    SceneObject::Create("A").AddComponent<Recorder>();
    SceneObject& b = SceneObject::Create("B");
    b.SetActive(false);
    b.AddComponent<Recorder>();  // never created: no OnQuit, no OnDestroy
    J().clear();
    world.Engine().Shutdown();
    // Quit comes first, while the component is still enabled; disabling and destroying follow.
    EXPECT_EQ(J(), (Journal{"A.OnQuit", "A.OnDisable", "A.OnDestroy"}));
}

namespace {
// Deactivates itself while it is being enabled.
class SelfDisabler : public engine::Component {
    VOXA_COMPONENT(SelfDisabler, engine::Component)
public:
    // Runs in the middle of the owner's activation, so the walk over the tree has to notice that
    // its root has been switched off again.
    void OnEnable() override { Owner().SetActive(false); }
};

VOXA_DEFINE_COMPONENT(SelfDisabler)

}  // namespace

TEST_F(LifecycleTest, DeactivationDuringActivationStopsTheWalk) {
    SceneObject& parent = SceneObject::Create("P");
    parent.SetActive(false);
    parent.AddComponent<SelfDisabler>();
    SceneObject& child = SceneObject::Create("C", &parent.GetTransform());
    child.AddComponent<Recorder>();
    parent.SetActive(true);
    EXPECT_FALSE(parent.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's Recorder did not even get OnCreate: the walk ended at the parent before reaching
    // it.
    EXPECT_TRUE(J().empty());
}
