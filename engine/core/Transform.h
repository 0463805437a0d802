#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Placement of a scene object and its place in the hierarchy. Every scene object has exactly
// one. Rotations are quaternions; Euler angles are in degrees and apply about Z, then X, then Y.
// World placement is cached and recomputed when the object or one of its parents moves.
class Transform : public Component {
    VOXA_COMPONENT(Transform, Component)

public:
    static void Describe(TypeBuilder<Transform>& t);
    void OnFieldsLoaded() override;

    // Local placement, relative to the parent.
    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 p);
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat q);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 s);

    // World placement.
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 p);
    glm::quat Rotation() const;
    void SetRotation(glm::quat q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 LossyScale() const;
    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const;
    glm::vec3 Forward() const;  // local +Z in world space
    glm::vec3 Up() const;       // local +Y
    glm::vec3 Right() const;    // local +X
    // Turns by Euler angles (degrees) about the local axes, or about the world axes.
    void Rotate(glm::vec3 degrees, bool worldSpace = false);
    void Translate(glm::vec3 delta, bool worldSpace = true);

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    // Moves the object under `parent` (null: to the root of its scene). With worldPositionStays
    // the object keeps its world placement, else its local values. Refused (with an error) when
    // `parent` is the object itself or one of its descendants.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    // Room for `count` children, for an object that is given children in play: attaching them
    // then takes no memory.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    // A direct child by exact name.
    Transform* FindChild(std::string_view name) const;
    // A descendant by a path of direct-child names, "A/B/C".
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Bumped whenever the world placement of this object may have changed.
    std::uint64_t WorldVersion() const;

private:
    friend class SceneObject;
    friend class Scene;

    void MarkDirty();
    void RecomputeWorld() const;
    void AttachChild(Transform& child, int index);
    void DetachChild(Transform& child);

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool dirty_ = true;
    std::uint64_t version_ = 1;
};

// Conversions between quaternions and Euler angles in degrees (Z, then X, then Y), with angles
// reported in [0, 360).
glm::quat QuatFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuat(glm::quat q);

}  // namespace engine
