#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the procedural mesh named by the MeshFilter of its object (nothing without one).
class MeshRenderer : public Renderer {
    VOXA_COMPONENT(MeshRenderer, Renderer)
};

}  // namespace engine
