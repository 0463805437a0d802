#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/FieldCodecFwd.h"

namespace engine {

class Random;

// A start value drawn uniformly between two bounds for each particle (equal bounds: a constant).
// Data form: a number, or [min, max].
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;

    static ParticleRange Constant(float v) { return {v, v}; }
    float Draw(Random& random) const;
};

void to_json(nlohmann::json& j, const ParticleRange& range);
void from_json(const nlohmann::json& j, ParticleRange& range);

// `count` particles emitted at once when the emitter's cycle time reaches `time` (seconds), on
// every cycle of a looping emitter. Data form: {"time": 0, "count": 30}.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

void to_json(nlohmann::json& j, const ParticleBurst& burst);
void from_json(const nlohmann::json& j, ParticleBurst& burst);

enum class ParticleShapeKind {
    Cone,    // from a disc of `radius` in the local XY plane, within `angle` degrees of local +Z
    Sphere,  // from inside a ball of `radius`, straight outwards
};

// Where particles are born and which way they start moving, in the emitter's local space.
// Data form: {"kind": "Cone", "angle": 25, "radius": 1}; absent members keep their defaults.
struct ParticleShape {
    ParticleShapeKind kind = ParticleShapeKind::Cone;
    float angle = 25.0f;  // half-angle of the cone, degrees
    float radius = 1.0f;
};

void to_json(nlohmann::json& j, const ParticleShape& shape);
void from_json(const nlohmann::json& j, ParticleShape& shape);

// Local: particles move with the emitter (positions relative to its object). World: once born
// they stay where the world puts them, whatever the emitter does afterwards.
enum class ParticleSimulationSpace { Local, World };

const char* ParticleSimulationSpaceName(ParticleSimulationSpace space);

// Data form of the simulation space: "Local" or "World" (or its number, 0 or 1).
template <>
struct FieldCodec<ParticleSimulationSpace> {
    static bool Read(const nlohmann::json& j, ParticleSimulationSpace& out, FieldReadContext&,
                     std::string& error);
    static nlohmann::json Write(const ParticleSimulationSpace& v);
    static void Copy(ParticleSimulationSpace& dst, const ParticleSimulationSpace& src,
                     const CloneMap&) {
        dst = src;
    }
};

}  // namespace engine
