#pragma once

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace engine {

// A colour (RGBA, 0..1) that changes over [0, 1]: a few keys, linear between them and held flat
// beyond the first and last. With no keys it is opaque white, so an unset gradient leaves the
// colour it multiplies untouched.
//
// Data form: one colour [r, g, b, a], or [[t, [r, g, b, a]], ...] with t ascending in [0, 1].
struct ParticleGradient {
    struct Key {
        float time = 0.0f;
        glm::vec4 color{1.0f};
    };
    std::vector<Key> keys;

    static ParticleGradient Constant(glm::vec4 color) { return ParticleGradient{{{0.0f, color}}}; }
    static ParticleGradient Between(glm::vec4 from, glm::vec4 to) {
        return ParticleGradient{{{0.0f, from}, {1.0f, to}}};
    }
    glm::vec4 Evaluate(float t) const;
};

void to_json(nlohmann::json& j, const ParticleGradient& gradient);
void from_json(const nlohmann::json& j, ParticleGradient& gradient);

}  // namespace engine
