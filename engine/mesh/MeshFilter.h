#pragma once

#include "engine/core/Component.h"
#include "engine/mesh/MeshShape.h"

namespace engine {

// Names the procedural mesh of its object. A MeshRenderer draws it; a MeshCollider on the same
// object takes its physical form from it.
class MeshFilter : public Component {
    VOXA_COMPONENT(MeshFilter, Component)

public:
    static void Describe(TypeBuilder<MeshFilter>& type);

    MeshShape shape;
};

}  // namespace engine
