/*
 * Evaluates a keyed colour gradient by blending the two keys around a time, and converts it to and
 * from JSON, where a lone colour and a list of keys are told apart by their first element.
 */
#include "engine/render/ParticleGradient.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"

namespace engine {

glm::vec4 ParticleGradient::Evaluate(float t) const {
    if (keys.empty()) return glm::vec4(1.0f);
    if (t <= keys.front().time) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    // The key found is the first one later than t, so the one before it is at or before t and the
    // pair encloses it.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const Key& k) { return v < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float f = span > 0.0f ? (t - prev->time) / span : 1.0f;
    // Blends all four channels alike, alpha included: halfway from (1, 0, 0, 1) to (0, 0, 1, 0) is
    // (0.5, 0, 0.5, 0.5).
    return prev->color + (next->color - prev->color) * f;
}

void to_json(nlohmann::json& j, const ParticleGradient& gradient) {
    // An empty gradient has to become [], since from_json rejects null.
    j = nlohmann::json::array();
    for (const auto& k : gradient.keys)
        j.push_back({k.time, nlohmann::json(k.color)});
}

void from_json(const nlohmann::json& j, ParticleGradient& gradient) {
    gradient.keys.clear();
    if (!j.is_array())
        throw nlohmann::json::type_error::create(302, "expected a colour or [[t, colour], ...]",
                                                 &j);
    // A list of four keys also has size 4, but its first element is an array, so only a plain
    // colour matches here. It becomes one key at time 0, which holds for every t.
    if (j.size() == 4 && j[0].is_number()) {
        gradient.keys.push_back({0.0f, j.get<glm::vec4>()});
        return;
    }
    for (const auto& key : j) {
        if (!key.is_array() || key.size() != 2)
            throw nlohmann::json::type_error::create(302, "a gradient key is [t, [r, g, b, a]]",
                                                     &key);
        ParticleGradient::Key k{key[0].get<float>(), key[1].get<glm::vec4>()};
        // Equal times pass and make a sudden change of colour; only a step back in time is
        // refused.
        if (!gradient.keys.empty() && k.time < gradient.keys.back().time)
            throw nlohmann::json::other_error::create(501, "gradient keys must ascend in time",
                                                      &key);
        gradient.keys.push_back(k);
    }
}

}  // namespace engine
