/*
 * Reacts to collisions by replacing the ball's vertical speed, counting the landing and emitting a
 * splash at the contact. The late update then places the camera rig from the ball's position. The
 * body is looked up once at the start; without it collisions do nothing, while the camera still
 * follows.
 */
#include "devtools/TowerDemoBall.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

VOXA_DEFINE_COMPONENT(TowerDemoBall)

void TowerDemoBall::Describe(engine::TypeBuilder<TowerDemoBall>& type) {
    type.Field("bounceSpeed", &TowerDemoBall::bounceSpeed)
        .Field("splashCount", &TowerDemoBall::splashCount)
        .Field("splash", &TowerDemoBall::splash)
        .Field("cameraRig", &TowerDemoBall::cameraRig)
        .Field("cameraOffset", &TowerDemoBall::cameraOffset);
}

void TowerDemoBall::OnStart() {
    body_ = Owner().GetComponent<engine::Rigidbody>();
}

void TowerDemoBall::OnCollisionEnter(const engine::Collision& collision) {
    if (!body_ || collision.contacts.empty()) return;
    // Only the first contact decides whether this is a landing and where the splash goes.
    const engine::ContactPoint& contact = collision.contacts.front();
    // Only a landing bounces: the ball grazing a ground's side keeps falling.
    if (contact.normal.y < 0.5f) return;
    glm::vec3 v = body_->Velocity();
    // Set, not added, so each bounce leaves equally fast however far the ball fell; sideways speed
    // is kept.
    v.y = bounceSpeed;
    body_->SetVelocity(v);
    ++landings_;
    if (engine::ParticleSystem* fx = splash.Get()) {
        fx->GetTransform().SetPosition(contact.point);
        fx->Emit(splashCount);
    }
}

void TowerDemoBall::OnLateUpdate() {
    engine::Transform* rig = cameraRig.Get();
    if (!rig) return;
    const glm::vec3 ball = GetTransform().Position();
    rig->SetPosition(ball + cameraOffset);
    // The offset must be neither zero nor vertical, or no look rotation can be formed.
    rig->SetRotation(glm::quatLookAtLH(glm::normalize(-cameraOffset), glm::vec3(0, 1, 0)));
}
