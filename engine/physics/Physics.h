#pragma once

namespace engine {

class Engine;
class PhysicsWorld;

// Registers the physics component classes so that data files can name them.
void RegisterPhysicsComponents();

// Adds the physics world to `engine` (once; later calls return the same world) and takes in the
// colliders and bodies already active.
PhysicsWorld& InstallPhysics(Engine& engine);

}  // namespace engine
