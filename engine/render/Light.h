#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldCodecFwd.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1 };

// Data form of a light's type: "Directional" or "Point" (or its number, 0 or 1).
template <>
struct FieldCodec<LightType> {
    static bool Read(const nlohmann::json& j, LightType& out, FieldReadContext&,
                     std::string& error);
    static nlohmann::json Write(const LightType& v);
    static void Copy(LightType& dst, const LightType& src, const CloneMap&) { dst = src; }
};

// A light for the "Lit" shader. A directional light shines along its object's forward axis
// (+Z) everywhere; a point light shines from its object's position and fades out at `range`.
// Data fields: lightType ("Directional" or "Point"), color, intensity, range.
class Light : public Component {
    VOXA_COMPONENT(Light, Component)

public:
    static void Describe(TypeBuilder<Light>& type);

    LightType lightType = LightType::Directional;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
};

}  // namespace engine
