/*
 * Carries a scene's gravity and fixed step into the physics world of the component's engine, and
 * only warns when there is none.
 */
#include "engine/physics/PhysicsSettings.h"

#include <spdlog/spdlog.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

VOXA_DEFINE_COMPONENT(PhysicsSettings)

void PhysicsSettings::Describe(TypeBuilder<PhysicsSettings>& type) {
    type.Field("gravity", &PhysicsSettings::gravity)
        .Field("fixedStepSec", &PhysicsSettings::fixedStepSec);
}

void PhysicsSettings::Apply() {
    PhysicsWorld* world = PhysicsWorld::Of(GetEngine());
    if (!world) {
        spdlog::warn("Physics: '{}' has physics settings but the engine has no physics world",
                     Owner().Name());
        return;
    }
    // Each setter checks its own value and keeps the old one on refusal, so bad gravity does not
    // hold back the step.
    world->SetGravity(gravity);
    world->SetFixedStepSec(fixedStepSec);
}

}  // namespace engine
