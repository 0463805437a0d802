#include "engine/render/Light.h"

namespace engine {

void Light::Describe(TypeBuilder<Light>& type) {
    type.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range);
}

}  // namespace engine
