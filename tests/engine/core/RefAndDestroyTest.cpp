/*
 * Covers how objects and components end, and what references to them read before and after.
 * Destroy only marks its target, and the world's Step carries the destruction out at the end of
 * the frame, while DestroyImmediate acts at once and is refused inside a callback. The tests watch
 * this through Ref, which turns false once its target is gone, and through the shared Recorder
 * journal. The last tests cover the parent links and look-ups of objects.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using engine::SceneObject;
using voxa::test::Recorder;

class RefAndDestroyTest : public ::testing::Test {
protected:
    // The journal is static and would otherwise still hold the entries of the test before.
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
    // Child.OnStart is listed although Destroy came before the step: an object marked for
    // destruction still goes through the whole frame, its start included, and is taken down at the
    // end.
    EXPECT_EQ(Recorder::Journal(),
              (std::vector<std::string>{"Child.OnCreate", "Child.OnEnable", "Child.OnStart",
                                        "Child.OnDisable", "Child.OnDestroy"}));
}

namespace {
// Destroys its own object in the OnUpdate of the frame it is armed for.
class SelfDestroyer : public engine::Component {
    VOXA_COMPONENT(SelfDestroyer, engine::Component)
public:
    void OnUpdate() override {
        if (armed) engine::Destroy(Owner());
        // Writing to the component after Destroy is valid only because the destruction waits for
        // the end of the frame.
        armed = false;
    }
    bool armed = false;
};
VOXA_DEFINE_COMPONENT(SelfDestroyer)

// Notes in every later phase of each frame whether the watched object is still there.
class PresenceWatcher : public engine::Component {
    VOXA_COMPONENT(PresenceWatcher, engine::Component)
public:
    // The reference is turned into a bool on the spot; a stored Ref would show the state at the
    // time of the comparison instead.
    void OnLateUpdate() override { inLateUpdate.push_back(static_cast<bool>(watched)); }
    engine::Sequence Watch() {
        while (true) {
            // Waiting comes first, so starting the sequence notes nothing and each later frame
            // adds exactly one entry.
            co_await engine::NextFrame();
            inSequence.push_back(static_cast<bool>(watched));
        }
    }
    Ref<SceneObject> watched;
    std::vector<bool> inLateUpdate, inSequence;
};
VOXA_DEFINE_COMPONENT(PresenceWatcher)

// Stands in for the renderer: what it can reach while the frame is drawn.
class DrawingProbe : public engine::EngineSystem {
public:
    void Render(engine::Engine&) override { whileDrawing.push_back(static_cast<bool>(watched)); }
    Ref<SceneObject> watched;
    std::vector<bool> whileDrawing;
};
}  // namespace

// An object destroyed during the frame's updates is still there for the rest of the frame: for
// the late updates (its own too), for sequences and while the frame is drawn; it is gone after.
TEST_F(RefAndDestroyTest, ObjectDestroyedInOnUpdateStaysUntilTheFrameIsDrawn) {
    SceneObject& doomed = SceneObject::Create("Doomed");
    doomed.AddComponent<Recorder>().journalUpdates = true;
    auto& destroyer = doomed.AddComponent<SelfDestroyer>();
    auto& watcher = SceneObject::Create("Watcher").AddComponent<PresenceWatcher>();
    watcher.watched = Ref<SceneObject>(doomed);
    watcher.StartSequence(watcher.Watch());
    auto& probe = world.Engine().AddSystem(std::make_unique<DrawingProbe>());
    probe.watched = Ref<SceneObject>(doomed);
    const Ref<SceneObject> ref(doomed);

    world.Step();
    // Drops the creation and start entries and those of the first frame, so the comparison below
    // holds the frame of the destruction alone.
    Recorder::Journal().clear();
    destroyer.armed = true;
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Recorder::Journal(),
              (std::vector<std::string>{"Doomed.OnUpdate", "Doomed.OnLateUpdate",
                                        "Doomed.OnDisable", "Doomed.OnDestroy"}));
    // The first entry is from the frame before arming, the second from the frame in which Destroy
    // was called. All three watchers must read true in both, although ref is already false once
    // the step has returned.
    EXPECT_EQ(watcher.inLateUpdate, (std::vector<bool>{true, true}));
    EXPECT_EQ(watcher.inSequence, (std::vector<bool>{true, true}));
    EXPECT_EQ(probe.whileDrawing, (std::vector<bool>{true, true}));

    world.Step();
    // The third frame is the first one that runs without the object, so each list gains a false.
    EXPECT_EQ(watcher.inLateUpdate, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(watcher.inSequence, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(probe.whileDrawing, (std::vector<bool>{true, true, false}));
}

TEST_F(RefAndDestroyTest, StaleRefDoesNotResolveToSlotReuser) {
    Ref<SceneObject> stale(SceneObject::Create("Old"));
    // Takes effect without a step, so the place of the old object is free before the new one is
    // created. A reference that remembered only the place could then read the new object as its
    // own.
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
    // The transform is a component too and must survive the removal of another one, at the same
    // address.
    EXPECT_EQ(&a.GetTransform(), a.GetComponent<engine::Transform>());
}

namespace {
// Tries to destroy its own object at once while being enabled.
class ImmediateDestroyer : public engine::Component {
    VOXA_COMPONENT(ImmediateDestroyer, engine::Component)
public:
    // Runs inside AddComponent, so the flag is already set when that call returns to the test.
    // DestroyImmediate reports a refusal by returning false.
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
    // The step shows that the refused call was not turned into a delayed destruction: the object
    // is still there after the frame ends.
    Ref<SceneObject> ra(a);
    world.Step();
    EXPECT_TRUE(ra);
}

TEST_F(RefAndDestroyTest, ObjectCannotBecomeItsOwnAncestor) {
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = SceneObject::Create("B", &a.GetTransform());
    // B already hangs below A, so putting A under B would close a loop. The call returns false and
    // leaves both parent links as they were.
    EXPECT_FALSE(a.GetTransform().SetParent(&b.GetTransform()));
    EXPECT_EQ(b.GetTransform().Parent(), &a.GetTransform());
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
}

TEST_F(RefAndDestroyTest, FindSeesOnlyActiveObjects) {
    SceneObject& a = SceneObject::Create("Target");
    a.SetTag("Player");
    EXPECT_EQ(SceneObject::Find("Target"), &a);
    EXPECT_EQ(SceneObject::FindWithTag("Player"), &a);
    // Inactive objects drop out of the look-up by name and the look-up by tag alike, though the
    // object itself still exists.
    a.SetActive(false);
    EXPECT_EQ(SceneObject::Find("Target"), nullptr);
    EXPECT_EQ(SceneObject::FindWithTag("Player"), nullptr);
}
