/*
 * Expands the component macro for MeshRenderer, which adds no members of its own.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentDefinition.h"

namespace engine {

VOXA_DEFINE_COMPONENT(MeshRenderer)

}  // namespace engine
