#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

// The developer scene's ball: it bounces off every ground it lands on, throws a splash where it
// lands, and keeps the camera looking at it from a fixed offset as it falls down the tower.
class TowerDemoBall : public engine::Component {
    VOXA_COMPONENT(TowerDemoBall, engine::Component)

public:
    static void Describe(engine::TypeBuilder<TowerDemoBall>& type);

    void OnStart() override;
    void OnLateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    float bounceSpeed = 32.0f;
    int splashCount = 14;
    engine::Ref<engine::ParticleSystem> splash;
    engine::Ref<engine::Transform> cameraRig;
    glm::vec3 cameraOffset{0.0f, 10.0f, -34.0f};

    int Landings() const { return landings_; }

private:
    engine::Rigidbody* body_ = nullptr;
    int landings_ = 0;
};
