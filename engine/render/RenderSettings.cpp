/*
 * Binds each data key to the member of the same name, so fog and ambient light can be set from
 * data; a renamed key no longer matches existing data.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/ComponentDefinition.h"

namespace engine {

VOXA_DEFINE_COMPONENT(RenderSettings)

void RenderSettings::Describe(TypeBuilder<RenderSettings>& type) {
    type.Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance)
        .Field("ambientLight", &RenderSettings::ambientLight);
}

}  // namespace engine
