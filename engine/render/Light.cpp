/*
 * Describes the light component's data fields and converts its type between the enum and JSON.
 * Reading accepts a name or a number, while writing produces the name.
 */
#include "engine/render/Light.h"

#include "engine/core/ComponentDefinition.h"

namespace engine {

VOXA_DEFINE_COMPONENT(Light)

bool FieldCodec<LightType>::Read(const nlohmann::json& j, LightType& out, FieldReadContext&,
                                 std::string& error) {
    if (j == "Directional" || j == 0) {
        out = LightType::Directional;
        return true;
    }
    if (j == "Point" || j == 1) {
        out = LightType::Point;
        return true;
    }
    // `out` keeps its former value on this path.
    error = "expected \"Directional\" or \"Point\"";
    return false;
}

// A type read as 1 is therefore written back as "Point".
nlohmann::json FieldCodec<LightType>::Write(const LightType& v) {
    return v == LightType::Point ? "Point" : "Directional";
}

// The strings are the keys used in data; renaming one stops existing data from matching.
void Light::Describe(TypeBuilder<Light>& type) {
    type.Field("lightType", &Light::lightType)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range);
}

}  // namespace engine
