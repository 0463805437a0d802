/*
 * Runs a particle emitter on the CPU. Each update first ages and moves the live particles, then
 * advances the emission cycle, which turns the rate and the bursts into new particles. Everything
 * random comes from the emitter's own generator, so a fixed seed repeats an effect as long as the
 * settings, time steps and order of draws stay the same. Emission and ageing are separate:
 * particles already born live on after emission stops, until they expire or are cleared.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/AssetField.h"

namespace engine {

VOXA_DEFINE_COMPONENT(ParticleSystem)

namespace {

// A cycle this short would make the emission loop spin; nobody can see the difference.
constexpr float kShortestCycleSec = 0.01f;
// However a template sets its limit, a runaway emitter must not take the game's memory.
constexpr std::size_t kParticleCeiling = 100000;

// Where emitters without a seed of their own take one.
Random& EffectSeeds() {
    static Random seeds;
    return seeds;
}

// Height and angle drawn evenly give directions spread evenly over the sphere. A z of 0.6 leaves a
// circle of radius 0.8; the max keeps rounding from handing sqrt a negative number.
glm::vec3 UnitVector(Random& random) {
    const float z = random.Range(-1.0f, 1.0f);
    const float phi = random.Range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

}  // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    type.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("rotationSpeed", &ParticleSystem::rotationSpeed)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("shape", &ParticleSystem::shape)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("material", &ParticleSystem::material)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear);
}

// Does nothing while emission is running, but starts a new cycle after Stop or after a one-shot
// effect has run out. Particles still alive are kept.
void ParticleSystem::Play() {
    if (emitting_) return;
    // A fixed seed replays the same particles on every play.
    if (randomSeed != 0) seeded_ = false;
    EnsureSeeded();
    // Room for the most particles it may hold, taken once: a slow effect that fills up over
    // many seconds allocates nothing in the frames it grows in.
    particles_.reserve(Capacity());
    playing_ = true;
    emitting_ = true;
    freshCycle_ = true;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
}

// Ends emission only; Simulate goes on ageing the particles that are left.
void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

// Works without Play, which is why it seeds the generator itself. Fewer than count may appear,
// when room runs out or a drawn lifetime is not positive.
void ParticleSystem::Emit(int count) {
    EnsureSeeded();
    const std::size_t wanted = static_cast<std::size_t>(std::max(count, 0));
    // The inner min keeps the unsigned subtraction from wrapping when maxParticles was lowered
    // below the live count: with a capacity of 100 and 120 alive, room is 0.
    const std::size_t room = Capacity() - std::min(Capacity(), particles_.size());
    for (std::size_t i = 0; i < std::min(wanted, room); ++i)
        EmitOne();
}

std::size_t ParticleSystem::Capacity() const {
    // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
    // number.
    return std::min(static_cast<std::size_t>(std::max(maxParticles, 0)), kParticleCeiling);
}

glm::mat4 ParticleSystem::ParticleToWorld() const {
    // World-space particles already store world positions, so they need no transform.
    if (simulationSpace == ParticleSimulationSpace::World) return glm::mat4(1.0f);
    return GetTransform().LocalToWorld();
}

void ParticleSystem::Simulate(float deltaSec) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(deltaSec > 0.0f)) return;
    // Ageing comes first, so particles born in this step start at age 0 and are not moved until
    // the next one.
    AgeParticles(deltaSec);
    if (emitting_) AdvanceEmission(deltaSec);
}

// An effect is read or cloned when its level is built: the room for its particles is taken then,
// not in the frame it first plays (a pickup, a landing).
void ParticleSystem::OnFieldsLoaded() {
    particles_.reserve(Capacity());
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // An effect given back to its pool must not show its old particles when it is spawned again.
    Stop();
    Clear();
}

void ParticleSystem::OnUpdate() {
    if (Engine* engine = GetEngine()) Simulate(static_cast<float>(engine->GetTime().deltaTime));
}

void ParticleSystem::EnsureSeeded() {
    // With randomSeed 0 a seed is taken from the shared generator once and the sequence then runs
    // on across plays; Play clears the flag only for a fixed seed.
    if (seeded_) return;
    random_.Seed(randomSeed != 0 ? randomSeed
                                 : static_cast<std::uint32_t>(EffectSeeds().Range(0, INT_MAX)));
    seeded_ = true;
}

void ParticleSystem::AgeParticles(float deltaSec) {
    glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    // Local particles are stored in the object's axes, so world-down gravity is turned into them;
    // otherwise a tilted emitter would pull its particles sideways.
    if (simulationSpace == ParticleSimulationSpace::Local)
        gravity = glm::inverse(GetTransform().Rotation()) * gravity;
    std::erase_if(particles_, [&](Particle& p) {
        p.age += deltaSec;
        // Expired particles leave before the curves are evaluated, so the life fraction of those
        // that remain is below 1.
        if (p.age >= p.lifetime) return true;
        // Velocity is updated before position, so this step's gravity already counts in this
        // step's movement.
        p.velocity += gravity * deltaSec;
        p.position += p.velocity * deltaSec;
        p.rotation += p.rotationSpeed * deltaSec;
        const float f = p.LifeFraction();
        // Computed from the start value each time, not from the last size, so the curve does not
        // compound: start size 2 with a curve value of 0.75 gives 1.5.
        p.size = p.startSize * sizeOverLifetime.Evaluate(f);
        p.color = p.startColor * colorOverLifetime.Evaluate(f);
        return false;
    });
}

// Splits the step at cycle ends, so one long frame still fires the bursts of each cycle it
// crosses. With a cycle of 1 s, cycleTime_ at 0.9 and a step of 0.3, it handles 0.1, wraps, then
// handles 0.2.
void ParticleSystem::AdvanceEmission(float deltaSec) {
    const float cycle = std::max(duration, kShortestCycleSec);
    float remaining = deltaSec;
    while (remaining > 0.0f && emitting_) {
        const float step = std::min(remaining, cycle - cycleTime_);
        EmitBurstsIn(cycleTime_, cycleTime_ + step, freshCycle_);
        freshCycle_ = false;
        // Fractions of a particle are carried over: a rate of 50 over 0.016 s adds 0.8, so the
        // first step emits none and the second, at 1.6, emits one and keeps 0.6.
        rateCarry_ += std::max(rateOverTime, 0.0f) * step;
        const float due = std::floor(rateCarry_);
        rateCarry_ -= due;
        // Limited while still a float, because converting a float beyond int's range is undefined.
        Emit(static_cast<int>(std::min(due, static_cast<float>(kParticleCeiling))));
        cycleTime_ += step;
        remaining -= step;
        if (cycleTime_ >= cycle) {
            if (looping) {
                cycleTime_ = 0.0f;
                freshCycle_ = true;
            } else {
                cycleTime_ = cycle;
                // A one-shot effect ends here and drops the rest of the step; playing_ stays set,
                // unlike after Stop.
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::EmitBurstsIn(float fromSec, float toSec, bool includeStart) {
    for (const ParticleBurst& burst : bursts) {
        // The start is normally left out because the previous step's end already covered it, so a
        // burst on the boundary fires once. A fresh cycle includes it, or a burst at time 0 would
        // not fire.
        const bool after = includeStart ? burst.time >= fromSec : burst.time > fromSec;
        if (after && burst.time <= toSec) Emit(burst.count);
    }
}

// The order of the random draws is part of the result: moving or adding one changes what a fixed
// seed produces.
void ParticleSystem::EmitOne() {
    if (particles_.size() >= Capacity()) return;
    Particle p;
    p.lifetime = startLifetime.Draw(random_);
    // A particle without a positive lifetime would be dead at birth, so none is made.
    if (!(p.lifetime > 0.0f)) return;

    glm::vec3 position(0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    const float radius = std::max(shape.radius, 0.0f);
    if (shape.kind == ParticleShapeKind::Cone) {
        // Particles near the rim lean out by the full angle, those at the centre go straight.
        const float u = random_.Value();
        const float phi = random_.Range(0.0f, glm::two_pi<float>());
        // The square root spreads births evenly over the disc: u = 0.25 lands at half the radius,
        // which encloses a quarter of the area. The same factor scales the lean, so there a 25
        // degree cone leans 12.5.
        const float r = radius * std::sqrt(u);
        const float lean =
            glm::radians(shape.angle) * (radius > 0.0f ? std::sqrt(u) : random_.Value());
        position = {r * std::cos(phi), r * std::sin(phi), 0.0f};
        direction = {std::sin(lean) * std::cos(phi), std::sin(lean) * std::sin(phi),
                     std::cos(lean)};
    } else {
        direction = UnitVector(random_);
        // The cube root does for the ball's volume what the square root does for the disc: 0.125
        // lands at half the radius.
        position = direction * (radius * std::cbrt(random_.Value()));
    }
    const float speed = startSpeed.Draw(random_);
    if (simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(position);
        // Only the rotation is applied to the direction, so the object's scale does not change the
        // speed.
        p.velocity = t.Rotation() * direction * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    p.startSize = startSize.Draw(random_);
    p.rotation = startRotation.Draw(random_);
    p.rotationSpeed = rotationSpeed.Draw(random_);
    p.startColor = startColor;
    // Set here because a new particle is not aged in the step that creates it, yet needs its size
    // and colour at once.
    p.size = p.startSize * sizeOverLifetime.Evaluate(0.0f);
    p.color = p.startColor * colorOverLifetime.Evaluate(0.0f);
    particles_.push_back(p);
}

}  // namespace engine
