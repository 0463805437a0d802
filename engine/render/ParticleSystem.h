#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleCurve.h"
#include "engine/render/ParticleGradient.h"
#include "engine/render/ParticleSettings.h"

namespace engine {

// A particle emitter simulated in game time: a time scale of 0 freezes it. Each cycle lasts
// `duration` seconds; bursts fire at their cycle times and `rateOverTime` particles are born per
// second while it emits. A looping emitter starts a new cycle when one ends; any other stops
// emitting and is no longer alive once its last particle has died. Random draws come from its own
// generator, seeded by `randomSeed` (0: drawn, when it starts, from a generator that only effects
// draw from, so that how many effects a run makes never changes what the game draws), so a seed
// gives the same particles every time.
//
// Data fields (template keys): duration, looping, playOnAwake, rateOverTime, bursts,
// startLifetime, startSpeed, startSize, startRotation, rotationSpeed, startColor, sizeOverLifetime,
// colorOverLifetime, gravityModifier, shape, simulationSpace, maxParticles, randomSeed, material.
class ParticleSystem : public Component {
    VOXA_COMPONENT(ParticleSystem, Component)

public:
    static void Describe(TypeBuilder<ParticleSystem>& type);

    // Standard gravity, pulled along world -Y and scaled by gravityModifier.
    static constexpr float kGravity = 9.81f;

    float duration = 5.0f;  // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true;  // plays whenever its object becomes active
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleRange startLifetime = ParticleRange::Constant(5.0f);
    ParticleRange startSpeed = ParticleRange::Constant(5.0f);
    ParticleRange startSize = ParticleRange::Constant(1.0f);
    ParticleRange startRotation = ParticleRange::Constant(0.0f);  // degrees
    ParticleRange rotationSpeed = ParticleRange::Constant(0.0f);  // degrees per second
    glm::vec4 startColor{1.0f};
    ParticleCurve sizeOverLifetime;      // multiplies the start size
    ParticleGradient colorOverLifetime;  // multiplies the start colour
    float gravityModifier = 0.0f;
    ParticleShape shape;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    std::uint32_t randomSeed = 0;
    // Drawn with shader "ParticleAlpha" (blended) or "ParticleAdditive".
    std::shared_ptr<const Material> material;

    // Starts a cycle from its beginning, unless it is emitting already (then it goes on as it
    // is, so that calling Play every frame does not hold it at time 0). Live particles remain.
    void Play();
    // Stops emitting; live particles go on until their lifetime ends.
    void Stop();
    // Removes every live particle at once (emission goes on if it was playing).
    void Clear();
    // Emits `count` particles now, playing or not (up to maxParticles).
    void Emit(int count);

    // Playing and not stopped; stays true after a non-looping cycle ended while particles live.
    bool IsPlaying() const { return playing_ && (emitting_ || !particles_.empty()); }
    bool IsEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    // The configured cycle length, seconds.
    float Duration() const { return duration; }
    // Seconds into the current cycle.
    float CycleTime() const { return cycleTime_; }

    // Live particles, for drawing; in world or local space as SimulationSpace() says.
    std::span<const Particle> Particles() const { return particles_; }
    std::size_t ParticleCount() const { return particles_.size(); }
    ParticleSimulationSpace SimulationSpace() const { return simulationSpace; }
    // Places particle positions in the world: the object's local-to-world matrix for a local
    // simulation, identity for a world one.
    glm::mat4 ParticleToWorld() const;

    // Advances the simulation by `deltaSec` of game time (what each frame does).
    void Simulate(float deltaSec);

    void OnFieldsLoaded() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void EmitOne();
    std::size_t Capacity() const;
    void AgeParticles(float deltaSec);
    void AdvanceEmission(float deltaSec);
    void EmitBurstsIn(float fromSec, float toSec, bool includeStart);
    void EnsureSeeded();

    std::vector<Particle> particles_;
    Random random_;
    bool seeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    bool freshCycle_ = false;  // bursts at time 0 of the cycle are still due
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f;  // fraction of a particle owed by the rate
};

}  // namespace engine
