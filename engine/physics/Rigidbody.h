#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldCodecFwd.h"

namespace engine {

class PhysicsWorld;
struct BodyEntry;

// Axes a rigid body may not move along or turn about (world axes). Combine with |.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
// True when every flag of `flags` is set in `set`.
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (set & flags) == flags;
}
std::string_view RigidbodyConstraintName(RigidbodyConstraints single);
std::optional<RigidbodyConstraints> RigidbodyConstraintFromName(std::string_view name);

// Puts its object under the physics simulation: gravity and contacts move it (dynamic), or its
// Transform moves it and it pushes others (kinematic). Colliders on its object and below it
// belong to it. One of them gives the body its form (a solid one on its own object first, else
// a trigger there, else one below); the others move with the body and report contacts, but do
// not stop it.
class Rigidbody : public Component {
    VOXA_COMPONENT(Rigidbody, Component)

public:
    static void Describe(TypeBuilder<Rigidbody>& type);
    ~Rigidbody() override;

    void OnEnable() override;
    void OnDisable() override;

    float Mass() const { return mass_; }
    // Refuses (with a warning) a mass that is not above zero.
    void SetMass(float mass);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // A kinematic body is moved by its Transform only; it may be switched at any time.
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // Linear velocity in units per second, angular velocity in radians per second (world axes).
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 velocity);

    // True while the body takes part in a physics world.
    bool IsSimulated() const { return entry_ != nullptr; }

private:
    friend class PhysicsWorld;

    void Changed();

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};

    PhysicsWorld* world_ = nullptr;
    BodyEntry* entry_ = nullptr;
};

template <>
struct FieldCodec<RigidbodyConstraints> {
    // A whole number, one flag name, or a list of flag names.
    static bool Read(const nlohmann::json& j, RigidbodyConstraints& out, FieldReadContext&,
                     std::string& error);
    static nlohmann::json Write(const RigidbodyConstraints& v);
    static void Copy(RigidbodyConstraints& dst, const RigidbodyConstraints& src, const CloneMap&) {
        dst = src;
    }
};

}  // namespace engine
