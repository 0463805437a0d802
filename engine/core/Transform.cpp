/*
 * Stores placement as local position, rotation and scale, and derives the world matrix and world
 * rotation from them on demand. A local change marks the object and its descendants dirty; the
 * next world read rebuilds the caches, ancestors first. World setters convert into the parent's
 * space and then go through the local setters. The hierarchy is a parent pointer plus an ordered
 * child list, and the two have to change together. World reads are const but may still write the
 * mutable caches, here and in ancestors.
 */
#include "engine/core/Transform.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

VOXA_DEFINE_COMPONENT(Transform)
namespace {

// fmod keeps the sign of its input, so -90 stays -90 and becomes 270 after the addition; 725
// becomes 5. A tiny negative such as -0.000001 rounds to exactly 360 when 360 is added, which the
// last check turns into 0 and so keeps the result below 360.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Values a hair under 360 come from rounding of angles that are really 0.
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}

}  // namespace

glm::quat QuatFromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor turns first. EulerFromQuat takes its matrix apart by this same order,
    // so the two have to change together.
    return qy * qx * qz;
}

glm::vec3 EulerFromQuat(glm::quat q) {
    // m = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the element slightly past 1, where asin would give NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    // asin answers only -90 to 90 degrees, so other X angles come back as an equivalent triple:
    // (100, 0, 0) is read as (80, 180, 180).
    const float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: Y and Z turn about the same axis; keep it all in Y.
        y = std::atan2(-m[0][2], m[0][0]);
        // At X = 90 only Y minus Z can be recovered: (90, 50, 20) comes back as (90, 30, 0), which
        // is the same rotation.
        z = 0.0f;
    }
    const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

// The described names stand for the local values. World placement is derived, so it is not
// described.
void Transform::Describe(TypeBuilder<Transform>& t) {
    t.Field("position", &Transform::localPosition_)
        .Field("rotation", &Transform::localRotation_)
        .Field("scale", &Transform::localScale_);
}

void Transform::OnFieldsLoaded() {
    localRotation_ = glm::normalize(localRotation_);
    dirty_ = false;  // force the walk: the fields were written behind MarkDirty's back
    MarkDirty();
}

void Transform::SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(glm::quat q) {
    // Normalizing on each set keeps rounding errors from building up over repeated turns; the
    // matrix conversion expects a unit quaternion.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return EulerFromQuat(localRotation_);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(QuatFromEuler(degrees));
}

void Transform::SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    MarkDirty();
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(glm::vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

glm::quat Transform::Rotation() const {
    if (dirty_) RecomputeWorld();
    return worldRotation_;
}

void Transform::SetRotation(glm::quat q) {
    // Takes the parent's turn off the left: under a parent turned 90 degrees about Y, a world turn
    // of 120 about Y is stored as 30.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

glm::vec3 Transform::EulerAngles() const {
    return EulerFromQuat(Rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(QuatFromEuler(degrees));
}

// Multiplies the scales per axis up the chain without regard to rotation, so skew from a turned
// child under an unevenly scaled parent does not show in the result. Walks the ancestors on each
// call.
glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_)
        s *= p->localScale_;
    return s;
}

// The reference points at this transform's cache, so its contents change with a later recompute;
// copy the matrix to keep a placement.
const glm::mat4& Transform::LocalToWorld() const {
    if (dirty_) RecomputeWorld();
    return localToWorld_;
}

glm::mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

// Only rotation applies, so the length of the vector is kept whatever the scale.
glm::vec3 Transform::TransformDirection(glm::vec3 local) const {
    return Rotation() * local;
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}

// A delta on the left turns about the world axes, one on the right about the object's own axes.
void Transform::Rotate(glm::vec3 degrees, bool worldSpace) {
    const glm::quat delta = QuatFromEuler(degrees);
    if (worldSpace)
        SetRotation(delta * Rotation());
    else
        SetLocalRotation(localRotation_ * delta);
}

// A local delta is turned but not scaled: one unit along local X moves one world unit even on an
// object scaled by 2.
void Transform::Translate(glm::vec3 delta, bool worldSpace) {
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

// Scale applies first, then rotation, then translation. Asking the parent through its accessors
// brings dirty ancestors up to date before their values are used. With a parent at (10, 0, 0)
// scaled by 2, a child at local (1, 0, 0) lands at (12, 0, 0).
void Transform::RecomputeWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_) {
        localToWorld_ = parent_->LocalToWorld() * local;
        // Rotation is composed separately because it cannot be read straight from a matrix that
        // also holds scale.
        worldRotation_ = parent_->Rotation() * localRotation_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

// The early return relies on nothing below a dirty transform being clean, which holds because
// RecomputeWorld cleans ancestors before the object itself. The version rises before that return,
// so repeated changes count here even with no world read in between.
void Transform::MarkDirty() {
    ++version_;
    if (dirty_) return;  // a dirty transform's descendants are all dirty already
    dirty_ = true;
    for (Transform* c : children_)
        c->MarkDirty();
}

std::uint64_t Transform::WorldVersion() const {
    return version_;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return true;
    // Checked before anything is written, so a refused move leaves the placement and hierarchy as
    // they were.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        spdlog::error("Cannot put '{}' under '{}': that would make it its own ancestor",
                      Owner().Name(), parent->Owner().Name());
        return false;
    }
    if (worldPositionStays) {
        // New local values are settled before the move, so that callbacks run by the move
        // (activation changes) already see the final placement.
        const glm::vec3 worldPos = Position();
        const glm::quat worldRot = Rotation();
        const glm::vec3 worldScale = LossyScale();
        localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ =
            parent ? glm::normalize(glm::inverse(parent->Rotation()) * worldRot) : worldRot;
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // Dividing by the magnitude and multiplying by the sign is a signed division with a floor:
        // world 6 under parent -2 gives -3. A parent scale of 0 gives 0 rather than infinity,
        // since its sign is 0.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) *
                      glm::sign(parentScale);
    }
    MarkDirty();
    Owner().MoveUnder(parent ? &parent->Owner() : nullptr, -1);
    return true;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::FindChild(std::string_view name) const {
    for (Transform* c : children_)
        if (c->Owner().Name() == name) return c;
    return nullptr;
}

// Empty parts are skipped, so "/A//B" finds the same as "A/B", and an empty path answers this
// transform. The first child with a matching name is followed, with no return to try a later one
// of the same name.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty()) {
            t = t->FindChild(part);
            if (!t) return nullptr;
        }
        // Has to come before the prefix is removed: npos + 1 wraps to 0, and the loop would repeat
        // the last part forever.
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& siblings =
        parent_ ? parent_->children_ : Owner().GetScene().RootTransforms();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& siblings =
        parent_ ? parent_->children_ : Owner().GetScene().RootTransforms();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // Clamped after the erase, so the index is the final position: moving A to 2 in [A, B, C]
    // leaves [B, C] and then gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

// A negative or too large index appends. The child's former parent list is not touched, so the
// child has to be detached from it beforehand.
void Transform::AttachChild(Transform& child, int index) {
    child.parent_ = this;
    if (index < 0 || index > ChildCount())
        children_.push_back(&child);
    else
        children_.insert(children_.begin() + index, &child);
    child.MarkDirty();
}

// Local values stay as they are, so without a parent they become the world placement.
void Transform::DetachChild(Transform& child) {
    std::erase(children_, &child);
    child.parent_ = nullptr;
    child.MarkDirty();
}

}  // namespace engine
