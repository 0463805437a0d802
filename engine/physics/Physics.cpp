/*
 * Makes the physics components known to the engine's registry and gives an engine its one
 * PhysicsWorld.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsComponents() {
    RegisterComponent<Rigidbody>();
    RegisterComponent<SphereCollider>();
    RegisterComponent<BoxCollider>();
    RegisterComponent<MeshCollider>();
    RegisterComponent<PhysicsSettings>();
}

PhysicsWorld& InstallPhysics(Engine& engine) {
    if (PhysicsWorld* existing = engine.GetSystem<PhysicsWorld>()) return *existing;
    PhysicsWorld& world = engine.AddSystem(std::make_unique<PhysicsWorld>(engine));
    // Runs only for a new world, and after AddSystem: the settings applied in here look the world
    // up through the engine.
    world.AdoptLoadedScenes();
    return world;
}

}  // namespace engine
