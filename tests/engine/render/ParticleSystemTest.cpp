/*
 * Follows an emitter's particles from birth to death: when they are sent out, how they age, move
 * and change, and when the system counts as emitting, playing or alive. Tests that build an
 * emitter in code start from a silent one, turn on the source they check, advance the world and
 * read the counts or the particles themselves. Bursts and rates act as the world steps, while Emit
 * adds particles at once. The last tests go through JSON templates, both for a full set of fields
 * and for fields that must be refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/FieldInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/render/EffectsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "tests/engine/resources/ContentFolder.h"
#include "tests/support/TestWorld.h"

using engine::ParticleSimulationSpace;
using engine::ParticleSystem;
using engine::SceneObject;

namespace {

constexpr double kFrame = voxa::test::TestWorld::kFrameSec;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { engine::RegisterEffectsComponents(); }

    // An emitter that sends nothing by itself: each test turns on what it checks.
    ParticleSystem& MakeEmitter(const char* name = "Emitter") {
        // The system starts playing as soon as it is added, so these fields change on a running
        // emitter. A burst set afterwards for time 0 still fires in the first step; a test whose
        // setting is read at the start has to call Stop and Play. `looping` keeps its default, on,
        // which the looping tests rely on.
        SceneObject& o = SceneObject::Create(name);
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.rateOverTime = 0.0f;
        ps.startSpeed = engine::ParticleRange::Constant(0.0f);
        ps.startLifetime = engine::ParticleRange::Constant(1.0f);
        ps.duration = 1.0f;
        return ps;
    }

    voxa::test::TestWorld world;
};

TEST_F(ParticleSystemTest, BurstAtTimeZeroLivesForTheStartLifetime) {
    ParticleSystem& ps = MakeEmitter();
    ps.looping = false;
    ps.bursts = {{0.0f, 30}};
    world.Step();
    EXPECT_EQ(ps.ParticleCount(), 30u);
    EXPECT_TRUE(ps.IsAlive());

    // The particles are now a little over 0.9 s old, still short of their one second.
    world.RunFor(0.9);
    EXPECT_EQ(ps.ParticleCount(), 30u) << "none may die before its lifetime";
    EXPECT_TRUE(ps.IsEmitting());
    // Cycle and lifetime are both one second, so emission and particles end together; the two
    // extra frames take up rounding at that edge.
    world.RunFor(0.1 + 2 * kFrame);
    EXPECT_FALSE(ps.IsEmitting()) << "a one-second cycle that does not loop is over";
    EXPECT_EQ(ps.ParticleCount(), 0u);
    // Alive means emitting or still holding particles, so it turns false only now that both are
    // over.
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_FALSE(ps.IsPlaying());
}

// A slow effect fills up over many frames; its particles never move in memory meanwhile, so
// those frames allocate nothing.
TEST_F(ParticleSystemTest, APlayingSystemHasRoomForAllItsParticlesFromTheStart) {
    ParticleSystem& ps = MakeEmitter();
    ps.maxParticles = 40;
    ps.startLifetime = engine::ParticleRange::Constant(100.0f);
    ps.rateOverTime = 20.0f;
    ps.looping = true;
    // Started again so that the new start sees the limit of 40 and makes room for that many.
    ps.Stop();
    ps.Play();
    world.RunFor(0.2);
    ASSERT_GT(ps.ParticleCount(), 0u);
    const engine::Particle* first = ps.Particles().data();
    // 20 a second over 3.2 s would be 64 particles. None dies within its 100 s, so the count stops
    // at the limit.
    world.RunFor(3.0);
    EXPECT_EQ(ps.ParticleCount(), 40u);
    // The same address as before means the storage was never reallocated while it filled up.
    EXPECT_EQ(ps.Particles().data(), first);
}

TEST_F(ParticleSystemTest, LoopingRateKeepsRateTimesLifetimeAliveUntilStopped) {
    ParticleSystem& ps = MakeEmitter();
    ps.rateOverTime = 60.0f;
    ps.startLifetime = engine::ParticleRange::Constant(0.5f);
    ps.duration = 0.7f;  // several cycles: the rate must carry across the wrap
    world.RunFor(3.0);
    // 60 a second, each living 0.5 s, keeps about 30 alive; the tolerance allows for births and
    // deaths falling on different frames.
    EXPECT_NEAR(static_cast<double>(ps.ParticleCount()), 30.0, 2.0);
    EXPECT_TRUE(ps.IsEmitting());

    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive()) << "live particles finish after Stop";
    // Even the youngest particle is only 0.3 s old here. The next 0.25 s takes them all past their
    // 0.5 s.
    world.RunFor(0.3);
    EXPECT_GT(ps.ParticleCount(), 0u);
    EXPECT_TRUE(ps.IsAlive());
    world.RunFor(0.25);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, BurstsRepeatEveryCycleOfALoopAndMaxParticlesCaps) {
    ParticleSystem& ps = MakeEmitter();
    ps.bursts = {{0.0f, 8}, {0.5f, 4}};
    ps.startLifetime = engine::ParticleRange::Constant(0.2f);
    ps.maxParticles = 10;
    world.Step();
    EXPECT_EQ(ps.ParticleCount(), 8u);
    world.RunFor(0.5);  // cycle time just past 0.5: the first burst died, the second fired
    EXPECT_EQ(ps.ParticleCount(), 4u);
    world.RunFor(0.5);  // the next cycle's first burst
    EXPECT_EQ(ps.ParticleCount(), 8u);

    // Eight are alive and the limit is ten, so just two of those asked for are added.
    ps.Emit(2'000'000'000);
    EXPECT_EQ(ps.ParticleCount(), 10u);

    // A template with absurd numbers must not take the game down with it.
    ps.maxParticles = 1'000'000'000;
    ps.rateOverTime = 1e12f;
    world.Step();
    // Above the emitter's own maxParticles stands a fixed ceiling of 100,000, which holds however
    // large the limit and the rate are.
    EXPECT_EQ(ps.ParticleCount(), 100'000u);
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesParticles) {
    ParticleSystem& ps = MakeEmitter();
    ps.rateOverTime = 30.0f;
    ps.startSpeed = engine::ParticleRange::Constant(2.0f);
    world.RunFor(0.5);
    // A copy, since the system's own particles are what the following steps would change.
    const std::vector<engine::Particle> before(ps.Particles().begin(), ps.Particles().end());
    ASSERT_FALSE(before.empty());

    world.Time().timeScale = 0.0;
    world.RunFor(3.0);
    ASSERT_EQ(ps.ParticleCount(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Compared exactly: with no game time passing, nothing may be added to position or age,
        // not even a rounding error.
        EXPECT_EQ(ps.Particles()[i].position, before[i].position);
        EXPECT_EQ(ps.Particles()[i].age, before[i].age);
    }
    EXPECT_NEAR(ps.CycleTime(), 0.5f, 1e-4f);

    world.Time().timeScale = 1.0;
    world.Step();
    // The first particle is about half way through its one-second life, so it is still there to be
    // compared one frame later.
    EXPECT_GT(ps.Particles()[0].age, before[0].age);
}

// What one particle should look like after some frames. At 5 frames a quarter of its life is over:
// the size key curve gives 0.5, times the start size 2 is 1; red is 1 * 0.75 and green 0.5 * 1.
struct LifeCase {
    int frames;  // of 0.05 s in a one-second life
    float size;
    glm::vec4 color;
};

class ParticleOverLifeTest : public ParticleSystemTest,
                             public ::testing::WithParamInterface<LifeCase> {};

TEST_P(ParticleOverLifeTest, SizeAndColourFollowTheirKeys) {
    ParticleSystem& ps = MakeEmitter();
    ps.startSize = engine::ParticleRange::Constant(2.0f);
    ps.startColor = {1.0f, 0.5f, 1.0f, 1.0f};
    ps.sizeOverLifetime.keys = {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
    ps.colorOverLifetime =
        engine::ParticleGradient::Between({1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 0.0f});
    ps.rotationSpeed = engine::ParticleRange::Constant(100.0f);
    // Emit puts the particle there without a step, so the case of 0 frames checks its size and
    // colour at birth.
    ps.Emit(1);
    if (GetParam().frames > 0) world.Step(GetParam().frames, 0.05);
    ASSERT_EQ(ps.ParticleCount(), 1u);
    const engine::Particle& p = ps.Particles()[0];
    EXPECT_NEAR(p.size, GetParam().size, 1e-3f);
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(p.color[c], GetParam().color[c], 1e-3f) << "channel " << c;
    // 100 degrees a second in steps of 0.05 s is 5 degrees a frame, so 95 after 19 frames.
    EXPECT_NEAR(p.rotation, 100.0f * 0.05f * GetParam().frames, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Fractions, ParticleOverLifeTest,
                         ::testing::Values(LifeCase{0, 0.0f, {1.0f, 0.5f, 1.0f, 1.0f}},
                                           LifeCase{5, 1.0f, {0.75f, 0.5f, 0.75f, 0.75f}},
                                           LifeCase{10, 2.0f, {0.5f, 0.5f, 0.5f, 0.5f}},
                                           LifeCase{15, 1.5f, {0.25f, 0.5f, 0.25f, 0.25f}},
                                           LifeCase{19, 1.1f, {0.05f, 0.5f, 0.05f, 0.05f}}));

TEST_F(ParticleSystemTest, WorldParticlesStayBehindLocalOnesFollowAndGravityPullsDown) {
    // `world_` is an emitter that simulates in world space, not the fixture's `world`, which does
    // the stepping.
    ParticleSystem& world_ = MakeEmitter("WorldEmitter");
    ParticleSystem& local = MakeEmitter("LocalEmitter");
    world_.simulationSpace = ParticleSimulationSpace::World;
    for (ParticleSystem* ps : {&world_, &local}) {
        // Without a radius both particles are born exactly at their emitter, so the positions
        // below need no allowance for the shape.
        ps->shape.radius = 0.0f;
        ps->gravityModifier = 1.0f;
        // Turned on its side, so that "down" in its own space is not its -Y.
        ps->GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
        ps->Emit(1);
    }
    // Moved after the particles were sent out: the only thing that can now tell the two simulation
    // spaces apart.
    for (ParticleSystem* ps : {&world_, &local})
        ps->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    world.Step(30, 1.0 / 60.0);

    // Particle positions are kept in the system's own simulation space; this matrix brings both
    // kinds into world space, so one check fits both.
    const auto placed = [](const ParticleSystem& ps) {
        return glm::vec3(ps.ParticleToWorld() * glm::vec4(ps.Particles()[0].position, 1.0f));
    };
    // Half of g times t squared, with t = 30 / 60 = 0.5 s and so t squared = 0.25. The wide
    // tolerance on the checks leaves room for adding the motion up frame by frame.
    const float fall = 0.5f * ParticleSystem::kGravity * 0.25f;  // after half a second
    EXPECT_NEAR(placed(world_).x, 0.0f, 1e-3f) << "born at the origin, it stays there";
    EXPECT_NEAR(placed(local).x, 10.0f, 1e-3f) << "it moves with its emitter";
    EXPECT_NEAR(placed(world_).y, -fall, 0.1f);
    EXPECT_NEAR(placed(local).y, -fall, 0.1f) << "gravity pulls along world -Y in local space too";
}

TEST_F(ParticleSystemTest, ASeedGivesTheSameParticlesEveryTime) {
    // Each call makes another emitter in the same world, so equal results also show that the
    // sequence does not depend on emitters made before. Speed, size and shape all leave room for
    // chance, so a different seed has something to change.
    const auto run = [this](std::uint32_t seed) {
        ParticleSystem& ps = MakeEmitter();
        ps.randomSeed = seed;
        ps.startSpeed = {1.0f, 5.0f};
        ps.startSize = {0.5f, 2.0f};
        ps.shape = {engine::ParticleShapeKind::Sphere, 0.0f, 2.0f};
        ps.bursts = {{0.0f, 20}};
        ps.Stop();  // it played on awake, before its seed was set
        ps.Play();
        world.Step(10);
        std::vector<float> out;
        for (const auto& p : ps.Particles())
            out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.size});
        return out;
    };
    const auto a = run(7);
    // 20 particles with four numbers each.
    EXPECT_EQ(a.size(), 80u);
    EXPECT_EQ(run(7), a);
    EXPECT_NE(run(8), a);
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimParticles) {
    ParticleSystem& cone = MakeEmitter("Cone");
    // Kind, angle in degrees and radius. The sphere below has no use for an angle and passes 0.
    cone.shape = {engine::ParticleShapeKind::Cone, 30.0f, 1.0f};
    ParticleSystem& sphere = MakeEmitter("Sphere");
    sphere.shape = {engine::ParticleShapeKind::Sphere, 0.0f, 2.0f};
    for (ParticleSystem* ps : {&cone, &sphere}) {
        ps->startSpeed = engine::ParticleRange::Constant(1.0f);
        // Nothing steps the world in this test, so the particles are seen with the position and
        // velocity they were born with.
        ps->Emit(200);
    }
    for (const auto& p : cone.Particles()) {
        EXPECT_LE(glm::length(glm::vec2(p.position)), 1.0f + 1e-4f);
        // A cone sends its particles from a flat disc in its own XY plane, with +Z as its axis.
        EXPECT_NEAR(p.position.z, 0.0f, 1e-6f);
        // At speed 1 the z part of the velocity is the cosine of the angle to the axis. Rounding
        // can push it just above 1, where acos would give NaN, hence the clamp.
        const float lean = glm::degrees(std::acos(std::clamp(p.velocity.z, -1.0f, 1.0f)));
        EXPECT_LE(lean, 30.0f + 1e-2f);
    }
    for (const auto& p : sphere.Particles()) {
        EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
        EXPECT_NEAR(glm::length(p.velocity), 1.0f, 1e-4f);
        // A particle at the very centre has no outward direction, and normalizing a zero vector
        // would divide by zero.
        if (glm::length(p.position) > 1e-3f) {  // straight outwards
            EXPECT_GT(glm::dot(glm::normalize(p.position), p.velocity), 0.999f);
        }
    }
}

TEST_F(ParticleSystemTest, PlayGoesOnWhileEmittingAndStartsANewCycleWhenDone) {
    ParticleSystem& ps = MakeEmitter();
    ps.looping = false;
    ps.bursts = {{0.0f, 5}};
    // Longer than the whole test, so the particles of the first cycle are still there to be
    // counted with those of the second.
    ps.startLifetime = engine::ParticleRange::Constant(5.0f);
    world.RunFor(0.5);
    ps.Play();  // as a caller that plays it every frame would
    world.Step();
    // Play in the middle of a cycle neither rewinds the cycle nor fires its burst again.
    EXPECT_NEAR(ps.CycleTime(), 0.5f + kFrame, 1e-4f);
    EXPECT_EQ(ps.ParticleCount(), 5u);

    // The one-second cycle is over after this, as about 1.1 s have passed.
    world.RunFor(0.6);
    ASSERT_FALSE(ps.IsEmitting());
    ASSERT_TRUE(ps.IsAlive());
    ps.Play();
    world.Step();
    // Five from the first cycle and five from the burst of the new one.
    EXPECT_EQ(ps.ParticleCount(), 10u) << "a finished cycle starts over, old particles live on";
}

TEST_F(ParticleSystemTest, ReactivationStartsAfreshWhenPlayingOnAwake) {
    ParticleSystem& ps = MakeEmitter();
    ps.looping = false;
    ps.bursts = {{0.0f, 5}};
    // Long enough for the one-second cycle to end and its particles to die, so any seen later come
    // from the reactivation.
    world.RunFor(2.0);
    ASSERT_FALSE(ps.IsAlive());

    ps.Owner().SetActive(false);
    ps.Owner().SetActive(true);
    // Activating only starts the cycle; the burst at time 0 is sent in the next step.
    world.Step();
    EXPECT_EQ(ps.ParticleCount(), 5u);

    ps.Owner().SetActive(false);
    // The particles go at the moment of deactivation, with no step in between.
    EXPECT_EQ(ps.ParticleCount(), 0u) << "a pooled effect must not keep its old particles";
    // Set while inactive, because the flag is looked at when the object is activated.
    ps.playOnAwake = false;
    ps.Owner().SetActive(true);
    world.Step();
    EXPECT_FALSE(ps.IsAlive());
}

constexpr const char* kSplash = R"({
    "name": "splash_ball",
    "components": [{"type": "ParticleSystem",
        "duration": 2.5, "looping": false, "playOnAwake": true, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 12}, {"time": 1, "count": 3}],
        "startLifetime": [0.4, 0.8], "startSpeed": 6, "startSize": [0.2, 0.5],
        "startRotation": [0, 360], "rotationSpeed": [-90, 90],
        "startColor": [1, 0.2, 0.2, 1],
        "sizeOverLifetime": [[0, 1], [1, 0]],
        "colorOverLifetime": [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
        "gravityModifier": 2, "shape": {"kind": "Sphere", "radius": 0.3},
        "simulationSpace": "World", "maxParticles": 50, "randomSeed": 42,
        "material": "VOXA/Particales/Materials/splash"}]
})";

TEST_F(ParticleSystemTest, TemplateCopiesCarryEveryField) {
    voxa::test::ContentFolder content;
    // The template names this material, so the file has to be there before the template is loaded.
    content.Write("VOXA/Particales/Materials/splash.mat.json", R"({"shader": "ParticleAlpha"})");
    content.Write("VOXA/Particales/splash_ball.prefab.json", kSplash);
    auto splash = engine::Resources::Load<engine::Template>("VOXA/Particales/splash_ball");
    ASSERT_TRUE(splash) << "template must load";

    // The game reads the configured duration off the template's own component.
    const ParticleSystem* source = splash->Root().GetComponent<ParticleSystem>();
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->Duration(), 2.5f);
    ASSERT_TRUE(source->material);
    EXPECT_EQ(source->material->Shader(), "ParticleAlpha");

    SceneObject& copy = splash->Instantiate();
    const ParticleSystem* ps = copy.GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FLOAT_EQ(ps->Duration(), 2.5f);
    EXPECT_FALSE(ps->looping);
    ASSERT_EQ(ps->bursts.size(), 2u);
    EXPECT_EQ(ps->bursts[1].count, 3);
    EXPECT_FLOAT_EQ(ps->startLifetime.max, 0.8f);
    EXPECT_EQ(ps->shape.kind, engine::ParticleShapeKind::Sphere);
    EXPECT_EQ(ps->simulationSpace, ParticleSimulationSpace::World);
    EXPECT_EQ(ps->randomSeed, 42u);
    // Pointers are compared: the copy shares the template's material and does not own one of its
    // own.
    EXPECT_EQ(ps->material, source->material);
    // Goes through the type's own field list and compares what each field writes out, so a field
    // added to that list is covered here without a new line.
    for (const engine::FieldInfo& field : ps->Type().fields)
        EXPECT_EQ(field.write(*ps), field.write(*source)) << field.name;

    world.Step();
    // Only the burst at time 0 has fired; the three particles due at 1 s are not among these.
    EXPECT_EQ(ps->ParticleCount(), 12u) << "a copy plays on awake";
}

TEST_F(ParticleSystemTest, BadParticleFieldsBreakTheTemplateWithAClearError) {
    // One fault a case: an unknown space, an unknown shape, a misspelt key, curve keys out of
    // order, three numbers for a range, and a count too large for an integer.
    const char* cases[] = {
        R"("simulationSpace": "Galaxy")",        R"("shape": {"kind": "Torus"})",
        R"("bursts": [{"time": 0, "cout": 3}])", R"("sizeOverLifetime": [[1, 0], [0, 1]])",
        R"("startLifetime": [1, 2, 3])",         R"("bursts": [{"time": 0, "count": 3e90}])",
    };
    for (const char* field : cases) {
        voxa::test::ContentFolder content;
        // Every case uses the same file name, so an error left from the case before would satisfy
        // the check below.
        world.Log().Clear();
        content.Write("VOXA/Particales/bad.prefab.json",
                      std::string(R"({"name": "bad", "components": [{"type": "ParticleSystem", )") +
                          field + "}]}");
        // One bad field makes the whole template fail to load, and the log has to name the file it
        // came from.
        EXPECT_FALSE(engine::Resources::Load<engine::Template>("VOXA/Particales/bad")) << field;
        EXPECT_TRUE(world.Log().Contains("bad.prefab.json", spdlog::level::err)) << field;
    }
}

}  // namespace
