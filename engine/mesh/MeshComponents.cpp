/*
 * Registers the module's component class, MeshFilter, in a single call.
 */
#include "engine/mesh/MeshComponents.h"

#include "engine/mesh/MeshFilter.h"

namespace engine {

void RegisterMeshComponents() {
    RegisterComponent<MeshFilter>();
}

}  // namespace engine
