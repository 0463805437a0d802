#include <gtest/gtest.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using engine::SceneObject;
using voxa::test::Recorder;

class RefAndDestroyTest : public ::testing::Test {
protected:
    void SetUp() override { Recorder::Journal().clear(); }
    voxa::test::TestWorld world;
};

TEST_F(RefAndDestroyTest, RefReadsNullOnlyOnceTheFrameEnds) {
    SceneObject& a = SceneObject::Create("A");
    SceneObject& child = SceneObject::Create("Child", &a.GetTransform());
    Ref<SceneObject> ra(a);
    Ref<Recorder> rc(child.AddComponent<Recorder>());
    engine::Destroy(a);
    EXPECT_TRUE(ra);
    EXPECT_TRUE(rc);
    EXPECT_TRUE(a.IsPendingDestroy());
    world.Step();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc);  // children go with their parent
    EXPECT_EQ(Recorder::Journal(),
              (std::vector<std::string>{"Child.OnCreate", "Child.OnEnable", "Child.OnStart",
                                        "Child.OnDisable", "Child.OnDestroy"}));
}

TEST_F(RefAndDestroyTest, StaleRefDoesNotResolveToSlotReuser) {
    Ref<SceneObject> stale(SceneObject::Create("Old"));
    engine::DestroyImmediate(stale.Get());
    Ref<SceneObject> fresh(SceneObject::Create("New"));
    EXPECT_FALSE(stale);
    EXPECT_EQ(fresh->Name(), "New");
    EXPECT_NE(stale, fresh);
}

TEST_F(RefAndDestroyTest, DestroyingAComponentLeavesItsObject) {
    SceneObject& a = SceneObject::Create("A");
    Ref<Recorder> r(a.AddComponent<Recorder>());
    engine::Destroy(r.Get());
    world.Step();
    EXPECT_FALSE(r);
    EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(&a.GetTransform(), a.GetComponent<engine::Transform>());
}

namespace {
// Tries to destroy its own object at once while being enabled.
class ImmediateDestroyer : public engine::Component {
    VOXA_COMPONENT(ImmediateDestroyer, engine::Component)
public:
    void OnEnable() override { refused = !engine::DestroyImmediate(&Owner()); }
    bool refused = false;
};

VOXA_DEFINE_COMPONENT(ImmediateDestroyer)

}  // namespace

TEST_F(RefAndDestroyTest, DestroyImmediateInsideACallbackIsRefusedWithAdvice) {
    SceneObject& a = SceneObject::Create("A");
    auto& d = a.AddComponent<ImmediateDestroyer>();
    EXPECT_TRUE(d.refused);
    EXPECT_TRUE(world.Log().Contains("use Destroy", spdlog::level::err));
    Ref<SceneObject> ra(a);
    world.Step();
    EXPECT_TRUE(ra);
}

TEST_F(RefAndDestroyTest, ObjectCannotBecomeItsOwnAncestor) {
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = SceneObject::Create("B", &a.GetTransform());
    EXPECT_FALSE(a.GetTransform().SetParent(&b.GetTransform()));
    EXPECT_EQ(b.GetTransform().Parent(), &a.GetTransform());
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
}

TEST_F(RefAndDestroyTest, FindSeesOnlyActiveObjects) {
    SceneObject& a = SceneObject::Create("Target");
    a.SetTag("Player");
    EXPECT_EQ(SceneObject::Find("Target"), &a);
    EXPECT_EQ(SceneObject::FindWithTag("Player"), &a);
    a.SetActive(false);
    EXPECT_EQ(SceneObject::Find("Target"), nullptr);
    EXPECT_EQ(SceneObject::FindWithTag("Player"), nullptr);
}
