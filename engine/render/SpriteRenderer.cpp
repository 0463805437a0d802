/*
 * Binds four members to their data keys; AssetField.h is included because it defines how the
 * shared sprite pointer is read and written.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/resources/AssetField.h"

namespace engine {

VOXA_DEFINE_COMPONENT(SpriteRenderer)

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace engine
