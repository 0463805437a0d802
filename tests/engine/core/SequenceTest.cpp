/*
 * Tests how sequences, coroutines started on a component, wait, nest and stop. StartSequence runs
 * the body to its first wait at once, and the world's steps resume it from then on. A running
 * sequence is tied to its object: deactivating or destroying the object ends it for good, while
 * disabling the component does not. The coroutines report through references to locals of the
 * test, so those must live as long as the sequence may run.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

using engine::Sequence;

namespace {

class Sequencer : public engine::Component {
    VOXA_COMPONENT(Sequencer, engine::Component)
public:
    Sequence GameWait(double sec, int& done) {
        co_await engine::WaitSeconds(sec);
        ++done;
    }
    Sequence RealWait(double sec, int& done) {
        co_await engine::WaitRealSeconds(sec);
        ++done;
    }
    Sequence Steps(std::vector<int>& log) {
        log.push_back(1);
        co_await engine::NextFrame();
        log.push_back(2);
        // The condition reads a member through this, so the component has to exist for as long as
        // the wait is polled.
        co_await engine::WaitUntil([this] { return go; });
        log.push_back(3);
        // The parent resumes only when the child has run to its end.
        co_await Child(log);
        log.push_back(5);
    }
    Sequence Child(std::vector<int>& log) {
        co_await engine::NextFrame();
        log.push_back(4);
    }
    bool go = false;
};

VOXA_DEFINE_COMPONENT(Sequencer)

}  // namespace

class SequenceTest : public ::testing::Test {
protected:
    voxa::test::TestWorld world;
    // Must stay below world: members are initialised in order of declaration, and this one creates
    // its object in that world.
    Sequencer& s = engine::SceneObject::Create("S").AddComponent<Sequencer>();
};

TEST_F(SequenceTest, GameWaitStandsStillAtTimeScaleZeroWhileRealWaitGoesOn) {
    int game = 0, real = 0;
    s.StartSequence(s.GameWait(1.0, game));
    s.StartSequence(s.RealWait(1.0, real));
    world.Time().timeScale = 0.0;
    world.RunFor(2.0);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    world.Time().timeScale = 1.0;
    // The two seconds at scale zero counted for nothing, so the full second is still to go: 0.9 s
    // is too short, and the further 0.2 s brings it to 1.1 s.
    world.RunFor(0.9);
    EXPECT_EQ(game, 0);
    world.RunFor(0.2);
    EXPECT_EQ(game, 1);
}

TEST_F(SequenceTest, RunsToFirstWaitAtOnceThenStepsFrameByFrame) {
    std::vector<int> log;
    s.StartSequence(s.Steps(log));
    EXPECT_EQ(log, (std::vector<int>{1}));
    world.Step();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    world.Step(3);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    s.go = true;
    // Logs 3 and enters the child, which stops at its own wait in the same frame. The next step
    // logs 4, the child ends, and the parent goes on to 5 without waiting for another frame.
    world.Step();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    world.Step();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(world.Engine().Sequences().Count(), 0u);
}

TEST_F(SequenceTest, StopOneStopAllAndDeactivation) {
    int a = 0, b = 0;
    auto ha = s.StartSequence(s.GameWait(0.5, a));
    s.StartSequence(s.GameWait(0.5, b));
    // Stopping by handle ends that one sequence and leaves the other one of the same component
    // running.
    s.StopSequence(ha);
    world.RunFor(1.0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);

    s.StartSequence(s.GameWait(0.5, a));
    s.StopAllSequences();
    world.RunFor(1.0);
    EXPECT_EQ(a, 0);

    s.StartSequence(s.GameWait(0.5, a));
    // Going inactive drops the sequence, and becoming active again does not bring it back.
    s.Owner().SetActive(false);
    s.Owner().SetActive(true);
    world.RunFor(1.0);
    EXPECT_EQ(a, 0);
    // An empty sequence is refused, which shows as a handle that reads false.
    EXPECT_FALSE(s.StartSequence(Sequence{}));
}

TEST_F(SequenceTest, DestroyedOwnerStopsItsSequences) {
    int done = 0;
    s.StartSequence(s.GameWait(0.1, done));
    // The owner goes at the end of the first frame, while the wait of 0.1 s is still open, so the
    // body never reaches its count.
    engine::Destroy(&s.Owner());
    world.RunFor(1.0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(world.Engine().Sequences().Count(), 0u);
}

namespace {
// Starts its sequence as soon as it is created.
class EagerSequencer : public engine::Component {
    VOXA_COMPONENT(EagerSequencer, engine::Component)
public:
    // The body runs only as far as its first wait here, so ticks stays 0 until a frame has passed.
    void OnCreate() override { StartSequence(Tick()); }
    Sequence Tick() {
        while (true) {
            co_await engine::NextFrame();
            ++ticks;
        }
    }
    int ticks = 0;
};

VOXA_DEFINE_COMPONENT(EagerSequencer)

}  // namespace

TEST_F(SequenceTest, SequencesFollowTheObjectNotTheEnabledFlag) {
    auto& e = engine::SceneObject::Create("E").AddComponent<EagerSequencer>();
    world.Step(2);
    EXPECT_EQ(e.ticks, 2);
    e.SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(e.ticks, 4);  // a disabled component's sequence goes on
    e.Owner().SetActive(false);
    world.Step(2);
    EXPECT_EQ(e.ticks, 4);
    e.Owner().SetActive(true);
    world.Step(2);
    EXPECT_EQ(e.ticks, 4);  // stopped for good; OnCreate does not run again
    EXPECT_FALSE(e.StartSequence(Sequence{}));
    e.Owner().SetActive(false);
    // This sequence is a real one, unlike the empty one above; it is refused because the object is
    // inactive, and the error log says so.
    EXPECT_FALSE(e.StartSequence(e.Tick()));
    EXPECT_TRUE(world.Log().Contains("the object is not active", spdlog::level::err));
}
