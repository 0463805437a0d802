/*
 * Keeps a rigid body's settings and passes changes on to the PhysicsWorld that simulates it.
 * Enabling the component looks up the engine's world and adds the body there; disabling or
 * destroying it takes the body out again. While `world_` is set, setters notify that world and
 * velocity getters ask it; otherwise the stored members serve both. The codec reads and writes
 * constraints as JSON, using one name table for both directions.
 */
#include "engine/physics/Rigidbody.h"

#include <spdlog/spdlog.h>

#include <array>
#include <bit>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

VOXA_DEFINE_COMPONENT(Rigidbody)
namespace {

using C = RigidbodyConstraints;
// Combined flags follow the single ones; reading accepts them all, while writing picks out the
// single bits.
constexpr std::array<std::pair<C, std::string_view>, 9> kConstraintNames{{
    {C::FreezePositionX, "FreezePositionX"},
    {C::FreezePositionY, "FreezePositionY"},
    {C::FreezePositionZ, "FreezePositionZ"},
    {C::FreezeRotationX, "FreezeRotationX"},
    {C::FreezeRotationY, "FreezeRotationY"},
    {C::FreezeRotationZ, "FreezeRotationZ"},
    {C::FreezePosition, "FreezePosition"},
    {C::FreezeRotation, "FreezeRotation"},
    {C::FreezeAll, "FreezeAll"},
}};
// Bits 1 to 6, so 126; bit 0 belongs to no flag.
constexpr unsigned kAllBits = static_cast<unsigned>(C::FreezeAll);

// Adds the named flag to what `out` already holds, so a list of names accumulates by repeated
// calls.
bool ReadOne(const nlohmann::json& j, C& out, std::string& error) {
    if (!j.is_string()) {
        error = "expected a constraint name";
        return false;
    }
    auto flag = RigidbodyConstraintFromName(j.get<std::string>());
    if (!flag) {
        error = "unknown rigid body constraint \"" + j.get<std::string>() + "\"";
        return false;
    }
    out = out | *flag;
    return true;
}

}  // namespace

std::string_view RigidbodyConstraintName(RigidbodyConstraints single) {
    if (single == C::None) return "None";
    for (const auto& [flag, name] : kConstraintNames)
        if (flag == single) return name;
    return "?";
}

std::optional<RigidbodyConstraints> RigidbodyConstraintFromName(std::string_view name) {
    if (name == "None") return C::None;
    for (const auto& [flag, n] : kConstraintNames)
        if (n == name) return flag;
    return std::nullopt;
}

// `out` changes only on success: names gather in `read` first, so a bad third name leaves the old
// constraints whole.
bool FieldCodec<RigidbodyConstraints>::Read(const nlohmann::json& j, RigidbodyConstraints& out,
                                            FieldReadContext&, std::string& error) {
    if (j.is_number_unsigned() || j.is_number_integer()) {
        const auto bits = j.get<long long>();
        // 14 (2 + 4 + 8) passes as FreezePosition, while 1 is refused because bit 0 is outside the
        // mask. The negative test comes first, before the cast to unsigned.
        if (bits < 0 || (static_cast<unsigned long long>(bits) & ~kAllBits) != 0) {
            error = "rigid body constraints " + std::to_string(bits) + " name unknown flags";
            return false;
        }
        out = static_cast<C>(bits);
        return true;
    }
    C read = C::None;
    if (j.is_array()) {
        for (const auto& item : j)
            if (!ReadOne(item, read, error)) return false;
    } else if (!ReadOne(j, read, error)) {
        return false;
    }
    out = read;
    return true;
}

// FreezePosition comes out as its three axis names; None gives an empty list, which reads back as
// None.
nlohmann::json FieldCodec<RigidbodyConstraints>::Write(const RigidbodyConstraints& v) {
    nlohmann::json names = nlohmann::json::array();
    for (const auto& [flag, name] : kConstraintNames) {
        // Single-axis flags only, so that the list reads back to the same set.
        if (std::has_single_bit(static_cast<unsigned>(flag)) && HasAll(v, flag))
            names.push_back(name);
    }
    return names;
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
    type.Field("mass", &Rigidbody::mass_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("constraints", &Rigidbody::constraints_);
}

// `world_` is still set here if the body was not removed before, and the world must not keep an
// entry for a destroyed component.
Rigidbody::~Rigidbody() {
    if (world_) world_->Remove(*this);
}

void Rigidbody::OnEnable() {
    // The mass field is bound directly to the member in Describe, so a value set that way has not
    // passed SetMass. The negated comparison also catches NaN, and isfinite catches infinity.
    if (!(mass_ > 0.0f) || !std::isfinite(mass_)) {
        spdlog::warn("Physics: the rigid body of '{}' has mass {}; it weighs 1 instead",
                     Owner().Name(), mass_);
        mass_ = 1.0f;
    }
    if (PhysicsWorld* world = PhysicsWorld::Of(GetEngine())) world->Add(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        spdlog::warn("Physics: a mass of {} for the rigid body of '{}' is refused; kept {}", mass,
                     Owner().Name(), mass_);
        return;
    }
    mass_ = mass;
    Changed();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    Changed();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    // Without this, velocities stored while dynamic would return when the body is switched back,
    // as the setters ignore kinematic bodies.
    if (kinematic) velocity_ = angularVelocity_ = glm::vec3(0.0f);
    Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    Changed();
}

glm::vec3 Rigidbody::Velocity() const {
    return world_ ? world_->Velocity(*this) : velocity_;
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (isKinematic_) return;  // a kinematic body moves only with its Transform
    // Stored even while simulated, though Velocity then answers from the world.
    velocity_ = velocity;
    if (world_) world_->SetVelocity(*this, velocity);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return world_ ? world_->AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
    if (isKinematic_) return;
    angularVelocity_ = velocity;
    if (world_) world_->SetAngularVelocity(*this, velocity);
}

void Rigidbody::Changed() {
    if (world_) world_->BodyChanged(*this);
}

}  // namespace engine
