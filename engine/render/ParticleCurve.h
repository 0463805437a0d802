#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace engine {

// A float that changes over a particle's life: a few keys on [0, 1], linear between them and
// held flat beyond the first and last. With no keys it is the constant 1, so an unset curve
// leaves what it multiplies untouched.
//
// Data form: a number (a constant) or [[t, v], [t, v], ...] with t ascending in [0, 1].
struct ParticleCurve {
    struct Key {
        float time = 0.0f;
        float value = 1.0f;
    };
    std::vector<Key> keys;

    static ParticleCurve Constant(float value) { return ParticleCurve{{{0.0f, value}}}; }
    float Evaluate(float t) const;
};

void to_json(nlohmann::json& j, const ParticleCurve& curve);
void from_json(const nlohmann::json& j, ParticleCurve& curve);

}  // namespace engine
