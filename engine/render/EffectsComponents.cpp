/*
 * Passes the effects component types to RegisterComponent one by one; data files that name them
 * have to be read after this has run.
 */
#include "engine/render/EffectsComponents.h"

#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void RegisterEffectsComponents() {
    RegisterComponent<ParticleSystem>();
    RegisterComponent<TrailRenderer>();
    RegisterComponent<Animation>();
    RegisterComponent<Animator>();
}

}  // namespace engine
