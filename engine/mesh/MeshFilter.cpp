/*
 * Describes the mesh filter's one data field, shape, to the type builder.
 */
#include "engine/mesh/MeshFilter.h"

#include "engine/core/ComponentDefinition.h"

namespace engine {

VOXA_DEFINE_COMPONENT(MeshFilter)

void MeshFilter::Describe(TypeBuilder<MeshFilter>& type) {
    type.Field("shape", &MeshFilter::shape);
}

}  // namespace engine
