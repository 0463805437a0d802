/*
 * Polls the particle system on its own object at each update and destroys the whole object, not
 * just this component.
 */
#include "presentation/ParticalesCtrl.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

VOXA_DEFINE_COMPONENT(ParticalesCtrl)

void ParticalesCtrl::OnUpdate() {
    const auto* particles = Owner().GetComponent<engine::ParticleSystem>();
    // Without a particle system the object stays; one already pending destruction is not destroyed
    // again.
    if (particles && !particles->IsAlive() && !Owner().IsPendingDestroy()) engine::Destroy(Owner());
}
