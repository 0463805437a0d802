#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::RigidbodyConstraints;
using engine::SceneObject;
using voxa::test::Body;
using voxa::test::ContactLog;
using voxa::test::Log;
using voxa::test::MakeBall;
using voxa::test::MakeBox;

namespace {

class MembershipTest : public voxa::test::PhysicsFixture {};

// ---- handlers that change the world
// ---------------------------------------------------------------

struct HandlerCase {
    const char* name;
    std::function<void(SceneObject& other)> act;
    std::size_t collidersAfter;  // of the two
};

class HandlerTest : public voxa::test::PhysicsFixture,
                    public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerTest, OtherSideIsSkippedOnceAHandlerTookItAway) {
    const HandlerCase& c = GetParam();
    SceneObject& ground = MakeBox("Ground", {0.0f, -1.0f, 0.0f}, {10.0f, 2.0f, 10.0f});
    SceneObject& ball = MakeBall("Ball", {.position = {0.0f, 3.0f, 0.0f}});
    int delivered = 0;
    // Whichever side hears first takes the other away.
    Log(ball).onCollision = [&](const engine::Collision& hit) {
        ++delivered;
        c.act(*hit.Object());
    };
    Log(ground).onCollision = [&](const engine::Collision& hit) {
        ++delivered;
        c.act(*hit.Object());
    };
    world.RunFor(1.0);
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(physics.ColliderCount(), c.collidersAfter);
    world.RunFor(0.5);  // the world goes on without the removed side
    EXPECT_EQ(delivered, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, HandlerTest,
    ::testing::Values(
        HandlerCase{"DestroyImmediately", [](SceneObject& o) { engine::DestroyImmediate(&o); }, 1},
        HandlerCase{"DestroyAtFrameEnd", [](SceneObject& o) { engine::Destroy(o); }, 1},
        HandlerCase{"Deactivate", [](SceneObject& o) { o.SetActive(false); }, 1},
        HandlerCase{"DisableCollider",
                    [](SceneObject& o) { o.GetComponent<engine::Collider>()->SetEnabled(false); },
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MembershipTest, ContactWhoseKindChangedInAHandlerIsNotReported) {
    // The ball touches a ground and a trigger zone in the same step, and the zone's handler turns
    // the ball into a trigger: the landing then did not happen as a collision. New pairs are
    // delivered in the order of their colliders' ids, so the earlier box becomes the zone.
    SceneObject* first = &MakeBox("Zone", {0.0f, 0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, true);
    SceneObject* second = &MakeBox("Ground", {0.0f, -1.0f, 0.0f}, {10.0f, 2.0f, 10.0f});
    auto id = [](SceneObject* o) {
        const engine::ObjectId i = o->GetComponent<engine::BoxCollider>()->Id();
        return (static_cast<std::uint64_t>(i.index) << 32) | i.generation;
    };
    if (id(second) < id(first)) {
        std::swap(first, second);
        first->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
        second->GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
    }
    SceneObject& zone = *first;
    SceneObject& ground = *second;
    zone.GetComponent<engine::BoxCollider>()->SetSize({10.0f, 1.0f, 10.0f});
    zone.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    ground.GetComponent<engine::BoxCollider>()->SetSize({10.0f, 2.0f, 10.0f});
    ground.GetComponent<engine::BoxCollider>()->SetIsTrigger(false);

    SceneObject& ball = MakeBall("Ball", {.position = {0.0f, 0.995f, 0.0f}});
    auto& sphere = *ball.GetComponent<engine::SphereCollider>();
    bool switched = false;
    Log(zone).onTrigger = [&](engine::Collider& other) {
        if (&other == &sphere) {
            sphere.SetIsTrigger(true);
            switched = true;
        }
    };
    world.Step();
    ASSERT_TRUE(switched);
    EXPECT_EQ(Log(ground).Collisions(), 0);
    EXPECT_EQ(Log(ball).Collisions(), 0);
    // No late landing either; what follows is the contact of the new kind: the ball, a trigger
    // now, passes into the ground.
    world.Step(30);
    EXPECT_EQ(Log(ground).Collisions(), 0);
    EXPECT_EQ(Log(ground).Triggers(), 1);
}

// ---- entering and leaving
// ---------------------------------------------------------------------------

TEST_F(MembershipTest, DisabledInactiveAndDestroyedLeaveAndComeBack) {
    SceneObject& zone = MakeBox("Zone", {0.0f, 0.0f, 0.0f}, {6.0f, 6.0f, 6.0f}, true);
    SceneObject& ball = MakeBall("Ball", {.position = {0.0f, 0.0f, 0.0f}, .gravity = false});
    world.Step();
    EXPECT_EQ(physics.ColliderCount(), 2u);
    EXPECT_EQ(physics.BodyCount(), 1u);
    EXPECT_EQ(Log(ball).With("Zone"), 1);

    auto& zoneCollider = *zone.GetComponent<engine::BoxCollider>();
    zoneCollider.SetEnabled(false);
    EXPECT_FALSE(zoneCollider.IsSimulated());
    EXPECT_EQ(physics.ColliderCount(), 1u);
    world.Step();
    zoneCollider.SetEnabled(true);  // back while still overlapping: a new entry
    world.Step();
    EXPECT_EQ(Log(ball).With("Zone"), 2);

    ball.SetActive(false);
    EXPECT_EQ(physics.ColliderCount(), 1u);
    EXPECT_EQ(physics.BodyCount(), 0u);
    world.Step();
    ball.SetActive(true);
    EXPECT_EQ(physics.BodyCount(), 1u);
    world.Step();
    EXPECT_EQ(Log(ball).With("Zone"), 3);

    // Destroyed in the frame the ball comes back into it, the zone is not entered: it is on its
    // way out, and after the frame it is gone.
    ball.GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
    world.Step();
    ball.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    engine::Destroy(zone);
    world.Step();
    EXPECT_EQ(physics.ColliderCount(), 1u);
    world.Step(5);
    EXPECT_EQ(Log(ball).entries.size(), 3u) << "a destroyed zone still reports";

    // A new zone in the same place is a new contact.
    MakeBox("Zone", {0.0f, 0.0f, 0.0f}, {6.0f, 6.0f, 6.0f}, true);
    world.Step();
    EXPECT_EQ(Log(ball).With("Zone"), 4);
}

// Statics that arrive around a body that does not move (a floor built under a resting ball) must
// still meet it, whether they overlap the body's own form or a collider that follows it.
TEST_F(MembershipTest, StaticsAddedAroundAStillBodyMeetItsFormAndItsFollowers) {
    SceneObject& ball = MakeBall("Ball", {.position = {0.0f, 0.0f, 0.0f}, .gravity = false});
    MakeBox("Tag", {5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, false, &ball.GetTransform());
    world.Step(3);
    SceneObject& aroundBall = MakeBox("AroundBall", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f}, true);
    SceneObject& aroundTag = MakeBox("AroundTag", {5.0f, 0.0f, 0.0f}, {3.0f, 3.0f, 3.0f}, true);
    SceneObject& apart = MakeBox("Apart", {0.0f, 20.0f, 0.0f}, {3.0f, 3.0f, 3.0f}, true);
    world.Step();
    EXPECT_EQ(Log(aroundBall).With("Ball"), 1);
    EXPECT_EQ(Log(aroundBall).entries.size(), 1u);
    EXPECT_EQ(Log(aroundTag).With("Tag"), 1);
    EXPECT_EQ(Log(aroundTag).entries.size(), 1u);
    EXPECT_TRUE(Log(apart).entries.empty());

    world.Step(3);
    EXPECT_EQ(Log(aroundBall).entries.size(), 1u) << "a resting overlap is reported again";

    // Made by a contact handler, after the step's own search, a static is met in the next step.
    SceneObject& gate = MakeBox("Gate", {0.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 5.0f}, true);
    SceneObject* late = nullptr;
    Log(gate).onTrigger = [&late](engine::Collider&) {
        if (!late) late = &MakeBox("Late", {0.0f, 0.0f, 0.0f}, {6.0f, 6.0f, 6.0f}, true);
    };
    world.Step();
    ASSERT_NE(late, nullptr);
    world.Step();
    EXPECT_EQ(Log(*late).With("Ball"), 1);
}

TEST_F(MembershipTest, RigidbodyArrivingOrLeavingChangesWhatTheColliderIs) {
    SceneObject& ball = SceneObject::Create("Ball");
    ball.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    auto& sphere = ball.AddComponent<engine::SphereCollider>();
    world.Step(30);
    EXPECT_EQ(sphere.AttachedRigidbody(), nullptr);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, 10.0f);  // static: stays

    auto& body = ball.AddComponent<engine::Rigidbody>();
    EXPECT_EQ(sphere.AttachedRigidbody(), &body);
    world.Step(30);
    const float fallen = ball.GetTransform().Position().y;
    EXPECT_LT(fallen, 9.0f);

    engine::DestroyImmediate(&body);
    EXPECT_EQ(physics.BodyCount(), 0u);
    EXPECT_EQ(physics.ColliderCount(), 1u);
    EXPECT_EQ(sphere.AttachedRigidbody(), nullptr);
    world.Step(30);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, fallen);
}

TEST_F(MembershipTest, ColliderMovedUnderABodyJoinsIt) {
    SceneObject& ball = MakeBall("Ball", {.position = {0.0f, 0.0f, 0.0f}, .gravity = false});
    SceneObject& tag = MakeBox("Tag", {5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto& collider = *tag.GetComponent<engine::BoxCollider>();
    EXPECT_EQ(collider.AttachedRigidbody(), nullptr);
    tag.GetTransform().SetParent(&ball.GetTransform());
    world.Step();
    EXPECT_EQ(collider.AttachedRigidbody(), &Body(ball));
    // It now moves with the ball.
    Body(ball).SetVelocity({0.0f, -10.0f, 0.0f});
    world.RunFor(0.5);
    auto hit = physics.Raycast({5.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 30.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), &collider);
    EXPECT_NEAR(hit->point.y, tag.GetTransform().Position().y + 0.5f, 0.05f);
    tag.GetTransform().SetParent(nullptr);
    world.Step();
    EXPECT_EQ(collider.AttachedRigidbody(), nullptr);
}

TEST_F(MembershipTest, BodyTakesItsFormFromAColliderBelowWhenItHasNoneOfItsOwn) {
    SceneObject& ground = MakeBox("Ground", {0.0f, -1.0f, 0.0f}, {10.0f, 2.0f, 10.0f});
    SceneObject& ball = SceneObject::Create("Ball");
    ball.GetTransform().SetPosition({0.0f, 6.0f, 0.0f});
    auto& body = ball.AddComponent<engine::Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    ball.AddComponent<ContactLog>();
    SceneObject& shape = SceneObject::Create("Shape", &ball.GetTransform());
    shape.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    shape.AddComponent<engine::SphereCollider>().SetRadius(1.0f);
    shape.AddComponent<ContactLog>();

    world.RunFor(2.0);
    // The sphere rests on the ground; the object carrying the body sits half a unit below it.
    EXPECT_NEAR(shape.GetTransform().Position().y, 1.0f, 0.05f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_EQ(Log(ball).With("Ground"), 1);
    EXPECT_EQ(Log(shape).With("Ground"), 1);
    EXPECT_EQ(Log(ground).With("Shape"), 1);
    EXPECT_FALSE(world.Log().Contains("touches nothing"));

    // A collider on the body's own object takes over the form.
    ball.AddComponent<engine::BoxCollider>().SetSize({4.0f, 4.0f, 4.0f});
    world.RunFor(2.0);
    EXPECT_NEAR(ball.GetTransform().Position().y, 2.0f, 0.05f);
}

TEST_F(MembershipTest, KinematicCanBeSwitchedWhileRunning) {
    SceneObject& ground = MakeBox("Ground", {0.0f, -1.0f, 0.0f}, {10.0f, 2.0f, 10.0f});
    SceneObject& ball = MakeBall("Ball", {.position = {0.0f, 20.0f, 0.0f}});
    world.Step(20);
    Body(ball).SetIsKinematic(true);
    const float frozen = ball.GetTransform().Position().y;
    world.Step(20);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, frozen);
    EXPECT_EQ(Body(ball).Velocity(), glm::vec3(0.0f));

    // Moved by its Transform, the kinematic ball still meets the static ground.
    for (int i = 0; i < 40 && Log(ball).Collisions() == 0; ++i) {
        ball.GetTransform().Translate({0.0f, -1.0f, 0.0f});
        world.Step();
    }
    EXPECT_EQ(Log(ball).With("Ground"), 1);
    EXPECT_EQ(Log(ground).With("Ball"), 1);

    ball.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    Body(ball).SetIsKinematic(false);
    world.Step(20);
    EXPECT_LT(ball.GetTransform().Position().y, 9.0f);
}

// Bodies join the Bullet world lazily; a query or a step must never miss one that just arrived
// or was just set up again.
TEST_F(MembershipTest, BodyJustActivatedOrChangedIsSeenAtOnce) {
    SceneObject& ball =
        MakeBall("Ball", {.position = {0.0f, 0.0f, 0.0f}, .kinematic = true, .gravity = false});
    auto hit = physics.Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f);
    ASSERT_TRUE(hit.has_value()) << "a body that just arrived is not in the world";
    EXPECT_EQ(hit->collider->Owner().Name(), "Ball");

    Body(ball).SetIsKinematic(false);  // set up again while in the world
    EXPECT_TRUE(physics.Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f).has_value());

    ball.SetActive(false);
    EXPECT_FALSE(physics.Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f).has_value());
    ball.SetActive(true);
    MakeBox("Ground", {0.0f, -3.0f, 0.0f}, {10.0f, 2.0f, 10.0f});
    Body(ball).SetUseGravity(true);
    world.RunFor(1.0);
    EXPECT_EQ(Log(ball).With("Ground"), 1);
    EXPECT_NEAR(ball.GetTransform().Position().y, -1.0f, 0.05f);
}

// Statics join the Bullet world lazily too; a query made at once finds one where it stands now,
// and one that left again before any step leaves nothing behind.
TEST_F(MembershipTest, StaticJustAddedIsSeenAtOnceWhereItWasMoved) {
    SceneObject& ground = MakeBox("Ground", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
    ground.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    auto hit = physics.Raycast({10.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f);
    ASSERT_TRUE(hit.has_value()) << "a static that just arrived is not where it stands";
    EXPECT_EQ(hit->collider->Owner().Name(), "Ground");
    EXPECT_NEAR(hit->point.y, 0.5f, 0.05f);
    EXPECT_FALSE(physics.Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f).has_value());

    SceneObject& brief = MakeBox("Brief", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
    brief.SetActive(false);
    SceneObject& gone = MakeBox("Gone", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
    engine::DestroyImmediate(&gone);
    EXPECT_EQ(physics.ColliderCount(), 1u);
    EXPECT_FALSE(physics.Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f).has_value());

    // Back before any step, it is met by a ball falling onto it.
    brief.SetActive(true);
    SceneObject& ball = MakeBall("Ball", {.position = {0.0f, 3.0f, 0.0f}});
    world.RunFor(1.0);
    EXPECT_EQ(Log(ball).With("Brief"), 1);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.5f, 0.05f);
}

// Statics that arrive together join in an order of the world's choosing; every one must join,
// whatever the size of the batch.
TEST_F(MembershipTest, EveryStaticOfABatchJoins) {
    for (int count : {1, 2, 5, 37}) {
        std::vector<SceneObject*> column;
        for (int i = 0; i < count; ++i)
            column.push_back(&MakeBox("Step " + std::to_string(i),
                                      {3.0f * static_cast<float>(i), -10.0f * i, 0.0f},
                                      {2.0f, 1.0f, 2.0f}));
        for (int i = 0; i < count; ++i) {
            const glm::vec3 above{3.0f * static_cast<float>(i), 5.0f - 10.0f * i, 0.0f};
            auto hit = physics.Raycast(above, {0.0f, -1.0f, 0.0f}, 8.0f);
            ASSERT_TRUE(hit.has_value()) << "step " << i << " of " << count << " is missing";
            EXPECT_EQ(hit->collider->Owner().Name(), "Step " + std::to_string(i));
        }
        for (SceneObject* step : column)
            engine::DestroyImmediate(step);
        EXPECT_EQ(physics.ColliderCount(), 0u);
    }
}

TEST(PhysicsInstallTest, WorldInstalledLateTakesInWhatIsAlreadyActive) {
    voxa::test::TestWorld world;
    MakeBox("Ground", {0.0f, -1.0f, 0.0f}, {10.0f, 2.0f, 10.0f});
    SceneObject& ball = MakeBall("Ball", {.position = {0.0f, 3.0f, 0.0f}});
    SceneObject& off = MakeBox("Off", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    off.SetActive(false);
    auto& settings = SceneObject::Create("Settings").AddComponent<engine::PhysicsSettings>();
    settings.gravity = {0.0f, -20.0f, 0.0f};
    settings.fixedStepSec = 1.0f / 60.0f;
    settings.Apply();  // no world yet: a warning, nothing else
    EXPECT_TRUE(world.Log().Contains("no physics world", spdlog::level::warn));
    engine::PhysicsWorld& physics = engine::InstallPhysics(world.Engine());
    EXPECT_EQ(physics.Gravity(), glm::vec3(0.0f, -20.0f, 0.0f));
    EXPECT_NEAR(world.Time().fixedDeltaTime, 1.0 / 60.0, 1e-9);
    EXPECT_EQ(&engine::InstallPhysics(world.Engine()), &physics);
    EXPECT_EQ(engine::PhysicsWorld::Current(), &physics);
    EXPECT_EQ(physics.ColliderCount(), 2u);
    EXPECT_EQ(physics.BodyCount(), 1u);
    world.RunFor(1.0);
    EXPECT_EQ(Log(ball).With("Ground"), 1);
}

}  // namespace
