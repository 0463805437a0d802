#pragma once

namespace engine {

// Registers ParticleSystem, TrailRenderer, Animation and Animator so that data files can name
// them.
void RegisterEffectsComponents();

}  // namespace engine
