/*
 * Enters the render components in the component registry in one call, leaving the mesh and effects
 * groups to their own registration functions, which add any members of those groups without a
 * change here.
 */
#include "engine/render/RenderComponents.h"

#include "engine/mesh/MeshComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectsComponents.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderComponents() {
    RegisterComponent<Camera>();
    RegisterComponent<Light>();
    RegisterComponent<RenderSettings>();
    RegisterMeshComponents();
    RegisterComponent<Renderer>();
    RegisterComponent<MeshRenderer>();
    RegisterComponent<SpriteRenderer>();
    RegisterEffectsComponents();
}

}  // namespace engine
