#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// One live particle of a ParticleSystem. `position` and `velocity` are in world space or in the
// emitter's local space, as its simulation space says.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float size = 1.0f;           // current edge length of its quad, world units
    glm::vec4 color{1.0f};       // current RGBA, 0..1
    float rotation = 0.0f;       // degrees about the view axis
    float rotationSpeed = 0.0f;  // degrees per second
    float age = 0.0f;            // seconds since birth
    float lifetime = 1.0f;       // seconds it lives in all
    float startSize = 1.0f;
    glm::vec4 startColor{1.0f};

    // Fraction of its life spent, in [0, 1].
    float LifeFraction() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

}  // namespace engine
