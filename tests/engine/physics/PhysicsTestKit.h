#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/mesh/MeshShape.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace voxa::test {

// Records the contacts its object receives; optional hooks act inside the handlers.
class ContactLog : public engine::Component {
    VOXA_COMPONENT(ContactLog, engine::Component)

public:
    struct Entry {
        std::string other;
        bool trigger = false;
        engine::Collision collision;
    };

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    int Collisions() const;
    int Triggers() const;
    int With(const std::string& otherName) const;

    std::vector<Entry> entries;
    std::function<void(engine::Collider&)> onTrigger;
    std::function<void(const engine::Collision&)> onCollision;
};

VOXA_DEFINE_INLINE_COMPONENT(ContactLog)

// Turns its object about Y at a fixed speed every frame, the way the tower turns.
class Spinner : public engine::Component {
    VOXA_COMPONENT(Spinner, engine::Component)

public:
    void OnUpdate() override;
    float degreesPerSec = 30.0f;
};

VOXA_DEFINE_INLINE_COMPONENT(Spinner)

struct BallSpec {
    glm::vec3 position{0.0f};
    float radius = 1.0f;
    glm::vec3 velocity{0.0f};
    bool kinematic = false;
    bool trigger = false;
    bool gravity = true;
};

// A ball with a sphere collider, a rigid body and a contact log.
engine::SceneObject& MakeBall(const std::string& name, const BallSpec& ballSetup);
// A static box collider with a contact log.
engine::SceneObject& MakeBox(const std::string& name, glm::vec3 position, glm::vec3 size,
                             bool trigger = false, engine::Transform* parent = nullptr);
// A ring arc ground: a MeshFilter with the shape and a MeshCollider, with a contact log.
engine::SceneObject& MakeRing(const std::string& name, const engine::MeshShape& shape,
                              engine::Transform* parent = nullptr);
engine::MeshShape RingArc(float arcDegrees, float inner = 4.0f, float outer = 14.0f,
                          float thickness = 2.0f);

ContactLog& Log(engine::SceneObject& o);
engine::Rigidbody& Body(engine::SceneObject& o);

}  // namespace voxa::test
