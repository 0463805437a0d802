/*
 * Builds small scenes and checks how bodies and colliders act once the physics world has them:
 * constraints, gravity, scale, ring arcs, mesh kinds and objects that leave and come back. The
 * tests set up objects, step the world where something has to move or settle, then read
 * transforms, cast rays or search the log. A collider without a usable form is expected to stay
 * out of the world and leave an error naming the cause or the object. The JSON tests read
 * constraints through their codec and whole components through the registry, the way data files
 * do.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::MeshKind;
using engine::RigidbodyConstraints;
using engine::SceneObject;
using voxa::test::Body;
using voxa::test::MakeBall;
using voxa::test::MakeBox;
using voxa::test::MakeRing;
using voxa::test::RingArc;

namespace {

class BodyAndShapeTest : public voxa::test::PhysicsFixture {};

TEST_F(BodyAndShapeTest, ConstraintsAndGravityHoldTheBody) {
    SceneObject& ball = MakeBall("Ball", {.position = {0.0f, 10.0f, 0.0f}, .gravity = false});
    Body(ball).SetConstraints(RigidbodyConstraints::FreezePositionX |
                              RigidbodyConstraints::FreezeRotation);
    // One part of the velocity lies along the frozen X axis and one along the free Z axis: after a
    // second X must still be 0 while Z has gone 3 units.
    Body(ball).SetVelocity({5.0f, 0.0f, 3.0f});
    Body(ball).SetAngularVelocity({0.0f, 4.0f, 0.0f});
    world.RunFor(1.0);
    const glm::vec3 p = ball.GetTransform().Position();
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 10.0f, 1e-4f);  // no gravity
    EXPECT_NEAR(p.z, 3.0f, 0.05f);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared: 1 means the ball has not turned.
    EXPECT_NEAR(std::abs(glm::dot(ball.GetTransform().Rotation(), glm::quat(1, 0, 0, 0))), 1.0f,
                1e-5f);

    Body(ball).SetUseGravity(true);
    world.RunFor(1.0);
    // Starting without vertical speed, one second of gravity gives a speed equal in number to the
    // acceleration.
    EXPECT_NEAR(Body(ball).Velocity().y, physics.Gravity().y, 0.2f);
}

TEST_F(BodyAndShapeTest, GravityAndStepComeFromTheSettingsComponent) {
    SceneObject& scene = SceneObject::Create("Settings");
    // The fields are filled in while the object is inactive, so activation finds them complete and
    // no call to Apply is needed. The change made further down, on an active object, does call it.
    scene.SetActive(false);
    auto& settings = scene.AddComponent<engine::PhysicsSettings>();
    settings.gravity = {0.0f, -30.0f, 0.0f};
    settings.fixedStepSec = 1.0f / 50.0f;
    scene.SetActive(true);
    EXPECT_EQ(physics.Gravity(), glm::vec3(0.0f, -30.0f, 0.0f));
    // The step was given as a float, and the float nearest to 0.02 is off by about 4.5e-10, hence
    // a tolerance instead of equality.
    EXPECT_NEAR(world.Time().fixedDeltaTime, 0.02, 1e-9);

    // A step that is not positive and a gravity that is not a number are both refused: the values
    // in force stay as they were, and each refusal leaves its own error in the log.
    settings.fixedStepSec = -1.0f;
    settings.gravity = {0.0f, NAN, 0.0f};
    settings.Apply();
    EXPECT_NEAR(world.Time().fixedDeltaTime, 0.02, 1e-9);
    EXPECT_EQ(physics.Gravity(), glm::vec3(0.0f, -30.0f, 0.0f));
    EXPECT_TRUE(world.Log().Contains("fixed step of -1", spdlog::level::err));
    EXPECT_TRUE(world.Log().Contains("gravity", spdlog::level::err));
}

TEST_F(BodyAndShapeTest, ObjectScaleAppliesToTheColliders) {
    MakeBox("Ground", {0.0f, -1.0f, 0.0f}, {10.0f, 1.0f, 10.0f})
        .GetTransform()
        .SetLocalScale({1.0f, 2.0f, 1.0f});  // 2 units thick: top at 0
    SceneObject& ball = MakeBall("Ball", {.position = {0.0f, 4.0f, 0.0f}, .radius = 0.5f});
    ball.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});  // a sphere takes its largest axis
    world.RunFor(2.0);
    // Radius 0.5 times the largest axis scale of 2 makes a ball of radius 1, so its centre rests 1
    // above the ground's top at 0.
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.05f);

    // With radius 0.5 * 3 = 1.5 and its centre still at 1, the ball is suddenly half a unit deep
    // in the ground and has to be pushed out to 1.5. The object stays active, so the new scale
    // must reach the collider while it is in use.
    ball.GetTransform().SetLocalScale({3.0f, 3.0f, 3.0f});  // grown while resting
    world.RunFor(1.0);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.5f, 0.05f);
}

// ---- ring arcs ----------------------------------------------------------------------------------

struct RingProbe {
    // Measured from +Z towards +X, in the world and not relative to the turned holder.
    float degrees;
    float radius;
    bool hits;
};

class RingGeometryTest : public voxa::test::PhysicsFixture,
                         public ::testing::WithParamInterface<RingProbe> {};

// A 90-degree arc under a holder turned by 90 degrees covers [90, 180] of the angle measured
// from +Z towards +X, from radius 4 to 14, with its top face at the holder's height.
TEST_P(RingGeometryTest, RayDownHitsTheTopFaceExactlyWhereTheArcIs) {
    const RingProbe& probe = GetParam();
    SceneObject& holder = SceneObject::Create("Platform");
    holder.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    holder.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    MakeRing("ground_90", RingArc(90.0f), &holder.GetTransform());
    world.Step();

    // For 135 degrees and radius 9 the ray starts at about (6.36, 20, -6.36). Its length of 40
    // takes it down to -20, far below the ring, so a miss is never just a ray that is too short.
    const float a = glm::radians(probe.degrees);
    const glm::vec3 from{probe.radius * std::sin(a), 20.0f, probe.radius * std::cos(a)};
    auto hit = physics.Raycast(from, {0.0f, -1.0f, 0.0f}, 40.0f);
    ASSERT_EQ(hit.has_value(), probe.hits);
    if (hit) {
        // Bullet's convex ray cast is exact to a few thousandths.
        EXPECT_NEAR(hit->point.y, 3.0f, 0.01f);
        EXPECT_NEAR(hit->normal.y, 1.0f, 0.005f);
        // The hit leads to the child that carries the collider, not to the holder that placed it.
        EXPECT_EQ(hit->collider->Owner().Name(), "ground_90");
    }
}

// The hits lie in the middle of the arc and just inside its edges, at 91 and 179 degrees and at
// radii 4.1 and 13.9. The misses lie beyond each edge in turn. The probe at 45 degrees would hit
// if the holder's turn were ignored, since the unturned arc covers 0 to 90.
INSTANTIATE_TEST_SUITE_P(
    Probes, RingGeometryTest,
    ::testing::Values(RingProbe{135.0f, 9.0f, true}, RingProbe{91.0f, 13.9f, true},
                      RingProbe{179.0f, 4.1f, true}, RingProbe{45.0f, 9.0f, false},
                      RingProbe{185.0f, 9.0f, false}, RingProbe{135.0f, 3.5f, false},
                      RingProbe{135.0f, 14.5f, false}));

// A pooled ground keeps its Bullet form while it waits; what it looks like when it comes back
// is what it collides as, whether its arc or its scale changed in between.
TEST_F(BodyAndShapeTest, GroundBackFromThePoolCollidesAsItIsNow) {
    SceneObject& ground = MakeRing("ground", RingArc(90.0f));
    world.Step();
    // Tells whether solid ground lies under a point of the ring's plane. No holder turns this
    // ring, so its 90-degree arc covers 0 to 90: 45 hits and 135 misses.
    auto hitsAt = [&](float degrees, float radius) {
        const float a = glm::radians(degrees);
        const glm::vec3 from{radius * std::sin(a), 20.0f, radius * std::cos(a)};
        return physics.Raycast(from, {0.0f, -1.0f, 0.0f}, 40.0f).has_value();
    };
    ASSERT_TRUE(hitsAt(45.0f, 9.0f));
    ASSERT_FALSE(hitsAt(135.0f, 9.0f));

    ground.SetActive(false);
    // No step comes before this cast: an inactive object has to be gone from queries at once.
    EXPECT_FALSE(hitsAt(45.0f, 9.0f));
    ground.SetActive(true);  // unchanged
    world.Step();
    EXPECT_TRUE(hitsAt(45.0f, 9.0f));
    EXPECT_FALSE(hitsAt(135.0f, 9.0f));

    ground.SetActive(false);
    // The shape is assigned directly in the filter while the object is inactive, so the difference
    // has to be found when it becomes active again.
    ground.GetComponent<engine::MeshFilter>()->shape = RingArc(180.0f);
    ground.SetActive(true);
    world.Step();
    EXPECT_TRUE(hitsAt(135.0f, 9.0f)) << "the form kept from before the change was used";

    ground.SetActive(false);
    // Doubling X and Z moves the ring's radii from 4 and 14 to 8 and 28. Radius 20 is then on the
    // ring, though it lies outside the unscaled one.
    ground.GetTransform().SetLocalScale({2.0f, 1.0f, 2.0f});
    ground.SetActive(true);
    world.Step();
    EXPECT_TRUE(hitsAt(135.0f, 20.0f)) << "the kept form lost the new scale";
    ground.SetActive(false);
    ground.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    ground.SetActive(true);
    world.Step();
    EXPECT_FALSE(hitsAt(135.0f, 20.0f)) << "the kept form kept the old scale";
    EXPECT_TRUE(hitsAt(135.0f, 9.0f));
}

TEST_F(BodyAndShapeTest, OtherMeshKindsStandOnTheirPivot) {
    struct Case {
        engine::MeshShape shape;
        // The box is centred on its pivot, so a height of 2 puts its top at 1. The cone has its
        // base on the pivot and reaches its full height of 3. The cylinder's height is left at its
        // default, on which its expected top depends.
        float top;  // height of the top, above the pivot
    };
    engine::MeshShape cylinder, cone, box;
    cylinder.kind = MeshKind::Cylinder;
    cylinder.radius = 1.0f;
    cone.kind = MeshKind::Cone;
    cone.radius = 1.0f;
    cone.height = 3.0f;
    box.kind = MeshKind::Box;
    box.size = {2.0f, 2.0f, 2.0f};
    const Case cases[] = {{cylinder, 1.0f}, {cone, 3.0f}, {box, 1.0f}};
    float x = 0.0f;
    for (const Case& c : cases) {
        SceneObject& o = SceneObject::Create(std::string(engine::MeshKindName(c.shape.kind)));
        o.GetTransform().SetPosition({x, 0.0f, 0.0f});
        // The filter and its shape come before the collider, which takes its form from them; a
        // MeshCollider added to an object without a filter is refused with an error.
        o.AddComponent<engine::MeshFilter>().shape = c.shape;
        o.AddComponent<engine::MeshCollider>();
        // The cast follows without a step, so a new collider must be open to queries as soon as it
        // is added.
        auto hit = physics.Raycast({x, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f);
        ASSERT_TRUE(hit) << o.Name();
        EXPECT_NEAR(hit->point.y, c.top, 0.05f) << o.Name();
        // Earlier objects stay in the world, so each one gets its own place, clear of the others.
        x += 10.0f;
    }
}

TEST_F(BodyAndShapeTest, TriggersAreSeenByQueriesOnlyWhenAsked) {
    MakeBox("Zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
    EXPECT_FALSE(physics.Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f));
    // The last argument asks for triggers too; the ray above leaves it out and passes through the
    // zone.
    auto hit = physics.SphereCast({0.0f, 10.0f, 0.0f}, 0.5f, {0.0f, -1.0f, 0.0f}, 20.0f, true);
    ASSERT_TRUE(hit);
    // The distance is the way the sphere's centre travels: the zone's top is at 1, so the centre
    // stops at 1.5, which is 8.5 below its start at 10.
    EXPECT_NEAR(hit->distance, 8.5f, 0.05f);
}

TEST_F(BodyAndShapeTest, CollidersWithoutAUsableFormStayOutWithAnError) {
    SceneObject& bare = SceneObject::Create("Bare");
    bare.AddComponent<engine::MeshCollider>();
    EXPECT_TRUE(world.Log().Contains("no MeshFilter", spdlog::level::err));

    // The inner radius of 14 is larger than the outer one of 4, so no ring can be built.
    MakeRing("Inside-out", RingArc(60.0f, 14.0f, 4.0f));
    EXPECT_TRUE(world.Log().Contains("Inside-out", spdlog::level::err));

    SceneObject& flat = MakeBox("Flat", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    // The count of one also shows that neither of the two refused colliders above got in.
    EXPECT_EQ(physics.ColliderCount(), 1u);
    // A size of zero on one axis takes out a collider that was already in the world, not just one
    // about to enter.
    flat.GetComponent<engine::BoxCollider>()->SetSize({1.0f, 0.0f, 1.0f});
    EXPECT_EQ(physics.ColliderCount(), 0u);
    EXPECT_TRUE(world.Log().Contains("Flat", spdlog::level::err));
    // Nothing is checked after these steps: they make sure the world can still run once the
    // collider has been taken out.
    world.Step(3);
}

// ---- constraint names in data
// ----------------------------------------------------------------------

TEST(RigidbodyConstraintsField, ReadsNumbersNamesAndListsAndRefusesUnknownOnes) {
    // Reading needs a context, but constraints refer to no other object, so there is nothing to
    // defer.
    struct NullContext : engine::FieldReadContext {
        void DeferReference(std::string,
                            std::function<bool(engine::SceneObject*, std::string&)>) override {}
    } context;
    using Codec = engine::FieldCodec<RigidbodyConstraints>;
    struct Case {
        const char* json;
        bool ok;
        // Looked at only when the read should succeed.
        RigidbodyConstraints expected;
    };
    // A number must consist of known flags: 112 is FreezeRotation as a whole. -2 has bit 0 clear,
    // so checking that bit alone would let it through. An empty list is valid and means no
    // constraint, whereas a boolean is not taken for a number.
    const Case cases[] = {
        {R"(112)", true, RigidbodyConstraints::FreezeRotation},
        {R"("FreezePositionY")", true, RigidbodyConstraints::FreezePositionY},
        {R"(["FreezePositionX", "FreezeRotation"])", true,
         RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation},
        {R"([])", true, RigidbodyConstraints::None},
        {R"("FreezeEverything")", false, RigidbodyConstraints::None},
        {R"(1)", false, RigidbodyConstraints::None},  // bit 0 is no flag
        {R"(-2)", false, RigidbodyConstraints::None},
        {R"(true)", false, RigidbodyConstraints::None},
    };
    for (const Case& c : cases) {
        RigidbodyConstraints out = RigidbodyConstraints::None;
        std::string error;
        EXPECT_EQ(Codec::Read(nlohmann::json::parse(c.json), out, context, error), c.ok) << c.json;
        if (c.ok) {
            EXPECT_EQ(out, c.expected) << c.json;
            // Starts from a value that no case expects, so a read that reports success without
            // writing anything is caught.
            RigidbodyConstraints back = RigidbodyConstraints::FreezeAll;
            ASSERT_TRUE(Codec::Read(Codec::Write(out), back, context, error)) << error;
            EXPECT_EQ(back, out) << c.json;
        } else {
            EXPECT_FALSE(error.empty()) << c.json;
        }
    }
}

}  // namespace

namespace {

// Data files name the classes and fields; the base class's trigger flag comes with every
// collider.
TEST_F(BodyAndShapeTest, ComponentsAreBuiltFromDataFields) {
    // The classes are looked up by name below, so they have to be registered first.
    engine::RegisterPhysicsComponents();
    struct NullContext : engine::FieldReadContext {
        void DeferReference(std::string,
                            std::function<bool(engine::SceneObject*, std::string&)>) override {}
    } context;
    // Adds a component by its class name and fills its fields through the registry. A failed
    // ASSERT leaves only this lambda, which must return void for it; the failure is recorded, but
    // the test itself runs on.
    auto add = [&](SceneObject& o, const char* type, const char* fields) {
        const engine::ComponentType* t = engine::ComponentRegistry::Find(type);
        ASSERT_NE(t, nullptr) << type;
        engine::Component* c = o.AddComponent(*t);
        const nlohmann::json data = nlohmann::json::parse(fields);
        for (const auto& [key, value] : data.items()) {
            const engine::FieldInfo* f = t->FindField(key);
            ASSERT_NE(f, nullptr) << type << "." << key;
            std::string error;
            // The component is known here only by its base class; the field's own read function
            // turns the JSON value into the right member.
            ASSERT_TRUE(f->read(*c, value, context, error)) << error;
        }
    };
    SceneObject& ball = SceneObject::Create("Ball");
    // Kept inactive until both components have their data, so that activation sees the finished
    // values.
    ball.SetActive(false);
    ball.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    add(ball, "SphereCollider", R"({"radius": 2.0, "center": [0, 1, 0], "isTrigger": true})");
    add(ball, "Rigidbody",
        R"({"mass": 3, "useGravity": false, "isKinematic": true, "constraints": ["FreezeRotation"]})");
    ball.SetActive(true);

    auto* body = ball.GetComponent<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(body->Mass(), 3.0f);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_TRUE(ball.GetComponent<engine::SphereCollider>()->IsTrigger());
    // A sphere of radius 2 around (0, 1, 0): the top at 3.
    auto hit = physics.Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, true);
    // The data made the sphere a trigger, so the cast finds it only because its last argument asks
    // for triggers.
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 3.0f, 0.01f);
}

}  // namespace
