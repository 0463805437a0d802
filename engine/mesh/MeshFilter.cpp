#include "engine/mesh/MeshFilter.h"

namespace engine {

void MeshFilter::Describe(TypeBuilder<MeshFilter>& type) {
    type.Field("shape", &MeshFilter::shape);
}

}  // namespace engine
