/*
 * Lets objects meet in small scenes and counts the enter events in their contact logs, to fix when
 * a contact begins, whether it is a collision or a trigger, and who hears of it. A contact is
 * reported once when it begins, stays silent while it lasts, and is reported again after the two
 * have parted or its kind has changed. Most tests read the logs of both sides, since an event must
 * reach each of them. The parameterised suites repeat this over frame rates, gaps, kinds of body
 * and disabled listeners.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::SceneObject;
using voxa::test::BallSpec;
using voxa::test::Body;
using voxa::test::ContactLog;
using voxa::test::Log;
using voxa::test::MakeBall;
using voxa::test::MakeBox;
using voxa::test::MakeRing;
using voxa::test::RingArc;

namespace {

// A point above a ring at `degrees` (from +Z towards +X) and `radius` from its axis.
glm::vec3 Above(float degrees, float radius, float height) {
    // The angle runs from +Z, so X takes the sine and Z the cosine: 90 degrees at radius 9 and
    // height 5 gives (9, 5, 0).
    const float a = glm::radians(degrees);
    return {radius * std::sin(a), height, radius * std::cos(a)};
}

class ContactEventTest : public voxa::test::PhysicsFixture {};

TEST_F(ContactEventTest, LandingOnTurningRingReportsOnceAndNotWhileResting) {
    SceneObject& platform = SceneObject::Create("Platform");
    // The test runs for 6 seconds in all, so the ring turns by 60 degrees. The ball lands at 90,
    // the middle of the 180-degree arc, and keeps ground beneath it throughout, whichever way the
    // ring turns.
    platform.AddComponent<voxa::test::Spinner>().degreesPerSec = 10.0f;
    SceneObject& ring = MakeRing("ground_180", RingArc(180.0f), &platform.GetTransform());
    SceneObject& ball = MakeBall("Ball", {.position = Above(90.0f, 9.0f, 5.0f)});

    world.RunFor(1.5);
    ASSERT_EQ(Log(ball).Collisions(), 1);
    const auto& landing = Log(ball).entries.front();
    EXPECT_EQ(landing.other, "ground_180");
    ASSERT_FALSE(landing.collision.contacts.empty());
    // Each log gets the normal from its own point of view, pointing towards the object that hears
    // the event: up for the ball, down for the ring.
    EXPECT_NEAR(landing.collision.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(landing.collision.contacts[0].point.y, 0.0f, 0.3f);
    // This must be the speed from before the landing was resolved; a ball already stopped by the
    // ring would give about 0.
    EXPECT_LT(landing.collision.relativeVelocity.y, -5.0f);  // it was falling onto the ring
    ASSERT_EQ(Log(ring).Collisions(), 1);
    EXPECT_NEAR(Log(ring).entries.front().collision.contacts[0].normal.y, -1.0f, 1e-3f);

    // Resting on the turning ring: no further reports.
    world.RunFor(2.0);
    EXPECT_EQ(Log(ball).Collisions(), 1);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.1f);

    // A second bounce is a second landing.
    Body(ball).SetVelocity({0.0f, 8.0f, 0.0f});
    // Long enough to rise, come down and settle, so that a repeated report while resting would
    // show in the counts too.
    world.RunFor(2.5);
    EXPECT_EQ(Log(ball).Collisions(), 2);
    EXPECT_EQ(Log(ring).Collisions(), 2);
    EXPECT_EQ(Log(ball).Triggers(), 0);
}

TEST_F(ContactEventTest, FallThroughGapEntersTheTriggerBelowOnce) {
    MakeRing("ground_270", RingArc(270.0f));
    SceneObject& floor = MakeBox("Floor", {0.0f, -4.0f, 0.0f}, {40.0f, 2.0f, 40.0f}, true);
    // The ring covers 0 to 270 degrees, so 315 is the middle of the gap, and the ball drops past
    // without touching an edge.
    SceneObject& ball = MakeBall("Ball", {.position = Above(315.0f, 9.0f, 5.0f)});

    world.RunFor(3.0);
    // The floor reaches from -3 down to -5. A ball below -10 has passed right through it, as it
    // should with a trigger.
    EXPECT_LT(ball.GetTransform().Position().y, -10.0f);
    EXPECT_EQ(Log(ball).Triggers(), 1);
    EXPECT_EQ(Log(ball).With("Floor"), 1);
    EXPECT_EQ(Log(ball).Collisions(), 0);
    EXPECT_EQ(Log(floor).Triggers(), 1);
    EXPECT_EQ(Log(floor).With("Ball"), 1);
}

TEST_F(ContactEventTest, BallSwitchedToTriggerFallsThroughGroundsWithTriggerEnters) {
    SceneObject& upper = MakeBox("Upper", {0.0f, 0.0f, 0.0f}, {20.0f, 2.0f, 20.0f});
    SceneObject& lower = MakeBox("Lower", {0.0f, -10.0f, 0.0f}, {20.0f, 2.0f, 20.0f});
    SceneObject& ball = MakeBall("Ball", {.position = {0.0f, 6.0f, 0.0f}});
    world.Step(5);
    // Switched while the ball is falling and before it reaches Upper, so the flag changes on a
    // collider that is already in the world and must hold for both grounds.
    ball.GetComponent<engine::SphereCollider>()->SetIsTrigger(true);

    world.RunFor(3.0);
    // Lower ends at -11, so the ball has left both grounds behind.
    EXPECT_LT(ball.GetTransform().Position().y, -15.0f);
    EXPECT_EQ(Log(ball).Collisions(), 0);
    EXPECT_EQ(Log(ball).With("Upper"), 1);
    EXPECT_EQ(Log(ball).With("Lower"), 1);
    EXPECT_EQ(Log(upper).Triggers(), 1);
    EXPECT_EQ(Log(lower).Triggers(), 1);
    EXPECT_EQ(Log(upper).Collisions() + Log(lower).Collisions(), 0);
}

// A ball switched to a trigger while it rests on a ground passes into it with a trigger enter;
// made solid again inside it, it lands on it with a collision enter. Against a trigger zone the
// contact is a trigger contact either way: the zone is entered once.
TEST_F(ContactEventTest, ATriggerFlagSwitchedWhileTouchingStartsAContactOfTheOtherKind) {
    SceneObject& ground = MakeBox("Ground", {0.0f, 0.0f, 0.0f}, {20.0f, 2.0f, 20.0f});
    // The zone spans -1 to 3 in height and the ground's top is at 1. The ball, with its centre at
    // 3, is in the zone from the start and stays in it when it rests at 2, so the zone can add
    // only one entry.
    MakeBox("Zone", {0.0f, 1.0f, 0.0f}, {4.0f, 4.0f, 4.0f}, true);
    SceneObject& ball = MakeBall("Ball", {.position = {0.0f, 3.0f, 0.0f}});
    world.RunFor(1.0);
    ASSERT_EQ(Log(ball).Collisions(), 1);
    ASSERT_EQ(Log(ball).With("Zone"), 1);
    auto& sphere = *ball.GetComponent<engine::SphereCollider>();

    sphere.SetIsTrigger(true);
    // In two steps the ball hardly moves, so the new event comes from the change of kind and not
    // from the two parting and meeting again.
    world.Step(2);
    // One entry is the zone's from the start, the other is the ground's.
    EXPECT_EQ(Log(ball).Triggers(), 2) << "the ground is entered as a trigger";
    EXPECT_EQ(Log(ground).Triggers(), 1);
    sphere.SetIsTrigger(false);
    world.RunFor(1.0);
    EXPECT_EQ(Log(ball).Collisions(), 2) << "made solid inside the ground, the ball lands on it";
    EXPECT_EQ(Log(ground).Collisions(), 2);
    EXPECT_EQ(Log(ball).With("Zone"), 1);
    // The ball sank in while it was a trigger, so the solid contact has to push it back up to one
    // radius above the top at 1.
    EXPECT_NEAR(ball.GetTransform().Position().y, 2.0f, 0.3f) << "it rests on the ground again";
}

TEST_F(ContactEventTest, TriggersDoNotPush) {
    MakeBox("Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f}, true);
    // Without gravity any movement could only come from the zone. The ball sits off the zone's
    // centre, so that a push would have a clear direction.
    SceneObject& ball = MakeBall("Ball", {.position = {0.5f, 0.5f, 0.0f}, .gravity = false});
    world.Step(30);
    EXPECT_EQ(Log(ball).Triggers(), 1);
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 1e-5f);
    EXPECT_NEAR(glm::length(Body(ball).Velocity()), 0.0f, 1e-5f);
}

// A ball thrown down onto the tower settles on it while the tower turns beneath, at any frame
// rate the game runs at and whether physics steps with the frame or at its own rate: the contact
// begins once and stays one contact. Short steps lift the ball off the surface for a moment as it
// is pushed out after the landing, still within the reach of its contact point.
struct RateCase {
    int framesPerSec;
    bool stepIsFrameTime;  // else the fixed step stays at 1/60
};

class RestingOnTurningRingTest : public voxa::test::PhysicsFixture,
                                 public ::testing::WithParamInterface<RateCase> {};

TEST_P(RestingOnTurningRingTest, RaisesOneEnterWhileTheRingTurnsBeneath) {
    const double frameSec = 1.0 / GetParam().framesPerSec;
    // With the step left at 1/60, a frame at 30 per second holds two steps, while at 144 more than
    // half of the frames hold none. Neither may start the contact anew.
    ASSERT_TRUE(physics.SetFixedStepSec(GetParam().stepIsFrameTime ? frameSec : 1.0 / 60.0));
    SceneObject& platform = SceneObject::Create("Platform");
    auto& spinner = platform.AddComponent<voxa::test::Spinner>();
    spinner.degreesPerSec = 45.0f;
    // A full circle, so the ball has ground beneath it however far the platform turns.
    SceneObject& ring = MakeRing("ground_360", RingArc(360.0f), &platform.GetTransform());
    // At 40 units a second the ball moves 1.33 units in a step of 1/30, more than its own radius,
    // so it can reach deep into the ring before the contact is handled.
    SceneObject& ball =
        MakeBall("Ball", {.position = Above(90.0f, 9.0f, 3.37f), .velocity = {0.0f, -40.0f, 0.0f}});
    world.RunFor(1.0, frameSec);
    ASSERT_EQ(Log(ball).Collisions(), 1);
    ASSERT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.05f);

    // The ring first speeds up and then turns back twice as fast under the resting ball. Neither
    // change may count as a new landing, so the totals after the loop are still those of the first
    // one.
    for (const float speed : {180.0f, -360.0f}) {
        spinner.degreesPerSec = speed;
        world.RunFor(1.5, frameSec);
    }
    EXPECT_EQ(Log(ball).Collisions(), 1);
    EXPECT_EQ(Log(ring).Collisions(), 1);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.1f);
}

// 60 frames a second is listed once, because the frame time and the fixed step are then the same
// and both modes would run alike.
INSTANTIATE_TEST_SUITE_P(FrameRates, RestingOnTurningRingTest,
                         ::testing::Values(RateCase{30, true}, RateCase{60, true},
                                           RateCase{144, true}, RateCase{30, false},
                                           RateCase{144, false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, and must
                             // differ within a suite: 30 frames with the fixed step becomes
                             // "30fps_step60".
                             return std::to_string(info.param.framesPerSec) + "fps_" +
                                    (info.param.stepIsFrameTime ? "frameStep" : "step60");
                         });

// A pair touches once a contact point comes within a hair of the surface; a ball held just above
// the ground is touching it, one held a little higher is not.
struct GapCase {
    const char* name;
    // Distance between the lowest point of the ball and the ground's top, which is at 0.
    float gap;
    int enters;
};

class TouchDistanceTest : public voxa::test::PhysicsFixture,
                          public ::testing::WithParamInterface<GapCase> {};

TEST_P(TouchDistanceTest, ContactBeginsWithinTheTouchDistance) {
    SceneObject& ground = MakeBox("Ground", {0.0f, -1.0f, 0.0f}, {10.0f, 2.0f, 10.0f});
    SceneObject& ball =
        MakeBall("Ball", {.position = {0.0f, 1.0f + GetParam().gap, 0.0f}, .gravity = false});
    // Several steps, so that a late or repeated enter would also be counted.
    world.Step(20);
    EXPECT_EQ(Log(ball).Collisions(), GetParam().enters);
    EXPECT_EQ(Log(ground).Collisions(), GetParam().enters);
    // Touching at a distance must not move the ball: the tolerance is far smaller than the smaller
    // gap of 0.004.
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f + GetParam().gap, 1e-4f);
}

// The touch distance lies somewhere between these two gaps; changing it beyond either one makes a
// case fail.
INSTANTIATE_TEST_SUITE_P(Gaps, TouchDistanceTest,
                         ::testing::Values(GapCase{"HeldAHairAbove", 0.004f, 1},
                                           GapCase{"HeldClearAbove", 0.05f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- pairing rules ------------------------------------------------------------------------------

enum class Motion { Static, Dynamic, Kinematic };
// Nothing means that neither side may log an event of either kind.
enum class Expect { Nothing, Collision, Trigger };

struct Side {
    // Static stands for an object without any Rigidbody, as Make builds it.
    Motion motion;
    bool trigger;
};

struct PairingCase {
    const char* name;
    Side a, b;
    Expect expect;
};

class PairingTest : public voxa::test::PhysicsFixture,
                    public ::testing::WithParamInterface<PairingCase> {
protected:
    // Builds one side of a pair. Gravity is off so that a dynamic box does not fall away from its
    // partner, and the Rigidbody is added after the box already has its collider.
    SceneObject& Make(const char* name, const Side& side, glm::vec3 position) {
        SceneObject& o = MakeBox(name, position, {2.0f, 2.0f, 2.0f}, side.trigger);
        if (side.motion != Motion::Static) {
            auto& body = o.AddComponent<engine::Rigidbody>();
            body.SetUseGravity(false);
            body.SetIsKinematic(side.motion == Motion::Kinematic);
        }
        return o;
    }
};

TEST_P(PairingTest, OverlappingPairReportsByKindOnce) {
    const PairingCase& c = GetParam();
    SceneObject& a = Make("A", c.a, {0.0f, 0.0f, 0.0f});
    // Boxes 2 units high with centres 1.5 apart overlap by half a unit from the start, so the
    // event comes from being placed in contact and not from moving into it.
    SceneObject& b = Make("B", c.b, {0.0f, 1.5f, 0.0f});
    world.Step(10);
    // Both counts are checked on both sides, so an event of the wrong kind fails just as a missing
    // one does.
    const int collisions = c.expect == Expect::Collision ? 1 : 0;
    const int triggers = c.expect == Expect::Trigger ? 1 : 0;
    EXPECT_EQ(Log(a).Collisions(), collisions);
    EXPECT_EQ(Log(a).Triggers(), triggers);
    EXPECT_EQ(Log(b).Collisions(), collisions);
    EXPECT_EQ(Log(b).Triggers(), triggers);
}

constexpr Side kStatic{Motion::Static, false}, kStaticTrigger{Motion::Static, true},
    kDynamic{Motion::Dynamic, false}, kDynamicTrigger{Motion::Dynamic, true},
    kKinematic{Motion::Kinematic, false}, kKinematicTrigger{Motion::Kinematic, true};

// The cases follow two rules. A pair is reported only if at least one side has a Rigidbody, and a
// kinematic one is enough, even against a static or another kinematic side. The event is a trigger
// as soon as either side is one, otherwise a collision.
INSTANTIATE_TEST_SUITE_P(
    Rules, PairingTest,
    ::testing::Values(
        PairingCase{"StaticStatic", kStatic, kStatic, Expect::Nothing},
        PairingCase{"StaticTriggerStatic", kStaticTrigger, kStatic, Expect::Nothing},
        PairingCase{"KinematicStatic", kKinematic, kStatic, Expect::Collision},
        PairingCase{"KinematicStaticTrigger", kKinematic, kStaticTrigger, Expect::Trigger},
        PairingCase{"DynamicStatic", kDynamic, kStatic, Expect::Collision},
        PairingCase{"DynamicTriggerStatic", kDynamicTrigger, kStatic, Expect::Trigger},
        PairingCase{"KinematicKinematic", kKinematic, kKinematic, Expect::Collision},
        PairingCase{"TriggerTriggerWithBody", kDynamicTrigger, kStaticTrigger, Expect::Trigger},
        PairingCase{"KinematicTriggers", kKinematicTrigger, kKinematicTrigger, Expect::Trigger},
        PairingCase{"DynamicDynamic", kDynamic, kDynamic, Expect::Collision}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- where events go ----------------------------------------------------------------------------

TEST_F(ContactEventTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    SceneObject& ball = MakeBall("Ball", {.position = {0.0f, 5.0f, 0.0f}, .gravity = false});
    SceneObject& sensor =
        MakeBox("Sensor", {0.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true, &ball.GetTransform());
    MakeBox("Zone", {0.0f, -20.0f, 0.0f}, {4.0f, 4.0f, 4.0f}, true);
    // The sensor has no Rigidbody of its own, so its collider belongs to the body of its parent.
    ASSERT_EQ(sensor.GetComponent<engine::BoxCollider>()->AttachedRigidbody(), &Body(ball));

    // The ball moves the sensor into the zone.
    Body(ball).SetVelocity({0.0f, -30.0f, 0.0f});
    // The ball goes from 5 to about -25 and so passes through the zone, which lies between -18 and
    // -22.
    world.RunFor(1.0);
    EXPECT_EQ(Log(sensor).With("Zone"), 1);
    EXPECT_EQ(Log(ball).With("Zone"), 2);    // its own collider's contact and the sensor's
    EXPECT_EQ(Log(ball).With("Sensor"), 0);  // a body's colliders never touch each other
}

// Only enabled components of active objects hear a contact: on the collider's object and on its
// body's object alike, and also when an earlier handler of the same contact disabled them.
class ContactRecipientTest : public voxa::test::PhysicsFixture,
                             public ::testing::WithParamInterface<bool> {
protected:
    struct Listeners {
        ContactLog* hears;
        ContactLog* disabled;
        ContactLog* disabledByAHandler;
    };

    static Listeners AddListeners(SceneObject& o) {
        // Braced initialisers are evaluated from left to right, so the components are added in the
        // order of the members. The order matters: the first listener has to hear the contact
        // before the last, or it would disable it too late.
        Listeners l{&o.AddComponent<ContactLog>(), &o.AddComponent<ContactLog>(),
                    &o.AddComponent<ContactLog>()};
        l.disabled->SetEnabled(false);
        // The handlers outlive this function, so they capture a copy of the pointer and not the
        // local struct.
        ContactLog* later = l.disabledByAHandler;
        l.hears->onTrigger = [later](engine::Collider&) { later->SetEnabled(false); };
        l.hears->onCollision = [later](const engine::Collision&) { later->SetEnabled(false); };
        return l;
    }
};

TEST_P(ContactRecipientTest, DisabledComponentsOfBothObjectsHearNothing) {
    const bool trigger = GetParam();
    // As a trigger the ground lets the shell fall through, as a solid it stops it; in both cases
    // there is one contact.
    MakeBox("Ground", {0.0f, -1.0f, 0.0f}, {10.0f, 2.0f, 10.0f}, trigger);
    SceneObject& body = SceneObject::Create("Body");
    body.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    body.AddComponent<engine::Rigidbody>();
    // The collider sits on the child and the Rigidbody on the parent, so one contact has two
    // different objects to report to.
    SceneObject& shell = SceneObject::Create("Shell", &body.GetTransform());
    shell.AddComponent<engine::SphereCollider>().SetRadius(1.0f);
    const Listeners onShell = AddListeners(shell);
    const Listeners onBody = AddListeners(body);

    world.RunFor(1.0);
    for (const Listeners& l : {onShell, onBody}) {
        // Each object's working listener hears the contact once, although the event goes to both
        // objects.
        EXPECT_EQ(l.hears->With("Ground"), 1) << l.hears->Owner().Name();
        EXPECT_EQ(trigger ? l.hears->Triggers() : l.hears->Collisions(), 1);
        EXPECT_TRUE(l.disabled->entries.empty()) << l.disabled->Owner().Name();
        // The listener was enabled when the contact began, so an empty log shows that its state is
        // checked again right before its turn.
        EXPECT_TRUE(l.disabledByAHandler->entries.empty()) << l.disabled->Owner().Name();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContactRecipientTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Trigger" : "Collision"; });

}  // namespace
