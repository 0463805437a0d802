/*
 * Checks delayed calls by method name: which thread and clock they run on, how they are cancelled,
 * and what becomes of them when their component is destroyed. Rewarder offers the methods to call
 * and notes count, thread and time of each GetDiamond. Requests may come from any thread, but the
 * calls happen while the world steps, so the tests ask first and then advance the world.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace {

class Rewarder : public engine::Component {
    VOXA_COMPONENT(Rewarder, engine::Component)
public:
    static void Describe(engine::TypeBuilder<Rewarder>& t) {
        t.Method("GetDiamond", &Rewarder::GetDiamond);
        t.Method("Other", &Rewarder::Other);
    }
    void GetDiamond() {
        ++calls;
        ++everyCall;
        thread = std::this_thread::get_id();
        callTime = GetEngine()->GetTime().time;
    }
    void Other() { CancelInvoke("GetDiamond"); }
    int calls = 0;
    // Calls on every Rewarder, counted where a destroyed one cannot take its count along.
    static inline int everyCall = 0;
    std::thread::id thread;
    double callTime = -1;
};

VOXA_DEFINE_COMPONENT(Rewarder)

}  // namespace

class DelayedCallTest : public ::testing::Test {
protected:
    voxa::test::TestWorld world;
    // Declared after world because members are initialised in this order, and the object needs a
    // world to be created in.
    Rewarder& r = engine::SceneObject::Create("R").AddComponent<Rewarder>();
};

TEST_F(DelayedCallTest, RequestFromAnotherThreadRunsOnceOnTheMainThread) {
    std::thread sdk([this] { r.Invoke("GetDiamond", 0.1f); });
    sdk.join();
    world.Step();
    // The delay counts from the step that took the request over, not from the thread's call; the
    // tolerance below is one frame of 1/60 s.
    const double taken = world.Time().time;
    world.RunFor(0.5);
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.thread, std::this_thread::get_id());
    EXPECT_NEAR(r.callTime - taken, 0.1, 1.0 / 60 + 1e-6);
}

TEST_F(DelayedCallTest, RunsInGameTime) {
    r.Invoke("GetDiamond", 0.5f);
    world.Time().timeScale = 0.0;
    // Two seconds with time standing still use up none of the 0.5 s delay, so the 0.6 s afterwards
    // are what makes the call due.
    world.RunFor(2.0);
    EXPECT_EQ(r.calls, 0);
    world.Time().timeScale = 1.0;
    world.RunFor(0.6);
    EXPECT_EQ(r.calls, 1);
}

TEST_F(DelayedCallTest, CancelledByName) {
    r.Invoke("GetDiamond", 0.2f);
    r.CancelInvoke("GetDiamond");
    world.RunFor(0.5);
    EXPECT_EQ(r.calls, 0);

    // An earlier call of the same frame may cancel a later one.
    r.Invoke("Other", 0.1f);
    // Both calls fall due in the same frame and Other was requested first, so it runs first and
    // removes this one.
    r.Invoke("GetDiamond", 0.1f);
    world.RunFor(0.5);
    EXPECT_EQ(r.calls, 0);
}

TEST_F(DelayedCallTest, NothingRunsOnADestroyedComponent) {
    Rewarder::everyCall = 0;
    // Read before the destruction, as r must not be touched once the step below has carried it
    // out.
    const engine::ObjectId id = r.Id();
    engine::SceneObject& owner = r.Owner();
    engine::Ref<Rewarder> ref(r);
    r.Invoke("GetDiamond", 0.2f);
    engine::Destroy(r);
    world.Step();
    ASSERT_FALSE(ref);
    EXPECT_FALSE(engine::DelayedCalls::IsPending(id, "GetDiamond"));
    // The next component made takes over its slot; the call was not meant for that one.
    Rewarder& next = owner.AddComponent<Rewarder>();
    // If the slot were not reused, the checks below would pass without testing anything.
    ASSERT_EQ(next.Id().index, id.index);
    world.RunFor(0.5);
    EXPECT_EQ(next.calls, 0);
    EXPECT_EQ(Rewarder::everyCall, 0);
}

TEST_F(DelayedCallTest, UnknownMethodIsAnErrorAtRequest) {
    r.Invoke("Missing", 0.0f);
    EXPECT_TRUE(world.Log().Contains("Missing", spdlog::level::err));
}

TEST_F(DelayedCallTest, ManyThreadsManyRequests) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([this] {
            for (int i = 0; i < 100; ++i)
                r.Invoke("GetDiamond", 0.0f);
        });
    for (auto& t : threads)
        t.join();
    // The threads have only queued their 8 x 100 requests; the calls run here on the main thread,
    // so a plain int counts all 800.
    world.Step(2);
    EXPECT_EQ(r.calls, 800);
}
