/*
 * Converts the emitter's setting types to and from JSON and draws start values from ranges. The
 * JSON readers throw on malformed input, while the simulation space codec reports failure through
 * its return value and an error text. Members are written straight into the target as they are
 * read, so a reader that throws can leave it partly changed.
 */
#include "engine/render/ParticleSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/JsonWholeNumber.h"
#include "engine/core/Random.h"

namespace engine {

float ParticleRange::Draw(Random& random) const {
    // Equal bounds use up no random number, so making a setting constant shifts the values that
    // later draws from the same generator receive.
    if (min == max) return min;
    // Bounds assigned in code may be reversed; only from_json puts them in order, so they are
    // sorted again here.
    const auto [low, high] = std::minmax(min, max);
    return random.Range(low, high);
}

void to_json(nlohmann::json& j, const ParticleRange& range) {
    // A constant is written as a bare number, the short form from_json accepts: 2 and 2 give 2,
    // while 1 and 2 give [1, 2].
    if (range.min == range.max)
        j = range.min;
    else
        j = {range.min, range.max};
}

void from_json(const nlohmann::json& j, ParticleRange& range) {
    if (j.is_number()) {
        range.min = range.max = j.get<float>();
        return;
    }
    if (!j.is_array() || j.size() != 2)
        throw nlohmann::json::type_error::create(302, "expected a number or [min, max]", &j);
    range.min = j[0].get<float>();
    range.max = j[1].get<float>();
    if (range.max < range.min) std::swap(range.min, range.max);
}

void to_json(nlohmann::json& j, const ParticleBurst& burst) {
    j = {{"time", burst.time}, {"count", burst.count}};
}

void from_json(const nlohmann::json& j, ParticleBurst& burst) {
    if (!j.is_object())
        throw nlohmann::json::type_error::create(302, "a burst is {\"time\": t, \"count\": n}", &j);
    for (const auto& [key, value] : j.items()) {
        if (key == "time")
            burst.time = value.get<float>();
        else if (key == "count") {
            // Tested before the conversion to int, so a count outside int's range is reported and
            // not wrapped into another number.
            if (!FitsWholeNumber<int>(value))
                throw nlohmann::json::out_of_range::create(406, "a burst's count is too large", &j);
            burst.count = value.get<int>();
        } else
            throw nlohmann::json::other_error::create(501, "unknown burst member \"" + key + "\"",
                                                      &j);
    }
    // Checked after the loop, so the result does not depend on the order of the members and covers
    // values that were not in the data.
    if (burst.count < 0 || burst.time < 0.0f)
        throw nlohmann::json::other_error::create(501, "a burst needs a time and count >= 0", &j);
}

namespace {

// These names must match the strings from_json compares with, or a written shape could not be read
// back.
const char* ShapeKindName(ParticleShapeKind kind) {
    return kind == ParticleShapeKind::Sphere ? "Sphere" : "Cone";
}

}  // namespace

void to_json(nlohmann::json& j, const ParticleShape& shape) {
    j = {{"kind", ShapeKindName(shape.kind)}, {"angle", shape.angle}, {"radius", shape.radius}};
}

void from_json(const nlohmann::json& j, ParticleShape& shape) {
    if (!j.is_object())
        throw nlohmann::json::type_error::create(302, "a shape is {\"kind\": \"Cone\", ...}", &j);
    for (const auto& [key, value] : j.items()) {
        if (key == "kind") {
            const std::string kind = value.get<std::string>();
            if (kind == "Cone")
                shape.kind = ParticleShapeKind::Cone;
            else if (kind == "Sphere")
                shape.kind = ParticleShapeKind::Sphere;
            else
                throw nlohmann::json::other_error::create(
                    501, "unknown shape kind \"" + kind + "\" (Cone or Sphere)", &j);
        } else if (key == "angle") {
            shape.angle = value.get<float>();
        } else if (key == "radius") {
            shape.radius = value.get<float>();
        } else {
            throw nlohmann::json::other_error::create(501, "unknown shape member \"" + key + "\"",
                                                      &j);
        }
    }
    // Both members are checked together once all are read: an angle of 90 passes, 91 does not, and
    // a radius of 0 is a point.
    if (shape.radius < 0.0f || shape.angle < 0.0f || shape.angle > 90.0f)
        throw nlohmann::json::other_error::create(
            501, "a shape needs radius >= 0 and angle in [0, 90]", &j);
}

const char* ParticleSimulationSpaceName(ParticleSimulationSpace space) {
    return space == ParticleSimulationSpace::World ? "World" : "Local";
}

bool FieldCodec<ParticleSimulationSpace>::Read(const nlohmann::json& j,
                                               ParticleSimulationSpace& out, FieldReadContext&,
                                               std::string& error) {
    // Accepts the name or the number; anything else falls through to the error and leaves out as
    // it was.
    if (j == "Local" || j == 0) {
        out = ParticleSimulationSpace::Local;
        return true;
    }
    if (j == "World" || j == 1) {
        out = ParticleSimulationSpace::World;
        return true;
    }
    error = "expected \"Local\" or \"World\"";
    return false;
}

nlohmann::json FieldCodec<ParticleSimulationSpace>::Write(const ParticleSimulationSpace& v) {
    return ParticleSimulationSpaceName(v);
}

}  // namespace engine
