/*
 * Evaluates a keyed curve by finding the two keys around a time and blending them, and converts it
 * to and from JSON; reading refuses keys out of order because the binary search relies on
 * ascending times.
 */
#include "engine/render/ParticleCurve.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

float ParticleCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. With t between the end keys it is neither the first key
    // nor the end, so the key before it exists. Where two inner keys share a time, the later one
    // counts from that time on.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const Key& k) { return v < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float f = span > 0.0f ? (t - prev->time) / span : 1.0f;
    // With keys (0, 1) and (0.5, 3), t = 0.25 gives f = 0.5 and the value 2.
    return prev->value + (next->value - prev->value) * f;
}

void to_json(nlohmann::json& j, const ParticleCurve& curve) {
    // Starts as an array so that a curve without keys is written as [], which reads back, and not
    // as null, which is refused.
    j = nlohmann::json::array();
    for (const auto& k : curve.keys)
        j.push_back({k.time, k.value});
}

void from_json(const nlohmann::json& j, ParticleCurve& curve) {
    curve.keys.clear();
    if (j.is_number()) {
        curve.keys.push_back({0.0f, j.get<float>()});
        return;
    }
    if (!j.is_array())
        throw nlohmann::json::type_error::create(302, "expected a number or [[t, v], ...]", &j);
    for (const auto& key : j) {
        if (!key.is_array() || key.size() != 2)
            throw nlohmann::json::type_error::create(302, "a curve key is [t, v]", &key);
        ParticleCurve::Key k{key[0].get<float>(), key[1].get<float>()};
        if (!curve.keys.empty() && k.time < curve.keys.back().time)
            throw nlohmann::json::other_error::create(501, "curve keys must ascend in time", &key);
        curve.keys.push_back(k);
    }
}

}  // namespace engine
