/*
 * Computes rectangles on demand from the anchors, pivot, sizeDelta and the parent's rectangle,
 * while the place itself is kept as the local position. Each setter of a layout field goes through
 * Change, which holds the anchored position steady and then moves the children. Fields loaded from
 * data bypass the setters, so OnFieldsLoaded catches up afterwards, using laidOut_ as the
 * rectangle the children were last placed in.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ComponentCast.h"

namespace engine {

bool FieldCodec<ui::AnchoredPositionField>::Read(const nlohmann::json& j,
                                                 ui::AnchoredPositionField& out,
                                                 FieldReadContext& ctx, std::string& error) {
    if (!FieldCodec<glm::vec2>::Read(j, out.value, ctx, error)) return false;
    // Only the value is kept here; OnFieldsLoaded turns it into a local position once the anchors
    // and pivot it depends on are loaded.
    out.pending = true;
    return true;
}

nlohmann::json FieldCodec<ui::AnchoredPositionField>::Write(const ui::AnchoredPositionField& v) {
    // The owner is asked because value holds what was last loaded or copied and does not follow
    // later moves.
    return FieldCodec<glm::vec2>::Write(v.owner ? v.owner->AnchoredPosition() : v.value);
}

void FieldCodec<ui::AnchoredPositionField>::Copy(ui::AnchoredPositionField& dst,
                                                 const ui::AnchoredPositionField& src,
                                                 const CloneMap&) {
    // dst.owner is left alone, so the copy keeps pointing at its own rectangle.
    dst.value = src.owner ? src.owner->AnchoredPosition() : src.value;
    dst.pending = true;
}

}  // namespace engine

namespace engine::ui {

VOXA_DEFINE_COMPONENT(RectTransform)

namespace {

glm::vec4 RectFor(glm::vec4 parentRect, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                  glm::vec2 sizeDelta) {
    const glm::vec2 size =
        glm::vec2(parentRect.z, parentRect.w) * (anchorMax - anchorMin) + sizeDelta;
    // The pivot is the origin of local space. In a parent 400 wide, anchors 0 to 1, sizeDelta -20
    // and pivot 0.5 give a width of 380 starting at x = -190.
    return {-pivot * size, size};
}

}  // namespace

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("sizeDelta", &RectTransform::sizeDelta_)
        .Field("anchoredPosition", &RectTransform::anchoredField_);
}

void RectTransform::OnFieldsLoaded() {
    Transform::OnFieldsLoaded();
    RefreshChildren(laidOut_);
    // Clearing the flag means a later load that brings no anchored position leaves the rectangle
    // where it is.
    if (anchoredField_.pending) {
        anchoredField_.pending = false;
        SetAnchoredPosition(anchoredField_.value);
    }
}

glm::vec4 RectTransform::ParentRect() const {
    if (const auto* parent = As<RectTransform>(Parent())) return parent->Rect();
    // With an empty parent rectangle the anchors have no effect, and the size is sizeDelta alone.
    return glm::vec4(0.0f);
}

glm::vec2 RectTransform::AnchorReference(const glm::vec4& parentRect) const {
    // The pivot picks a point between the anchors: for a parent from x = -200 to 200, anchors 0 to
    // 1 and pivot 0.25 give x = -100.
    const glm::vec2 fraction = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return glm::vec2(parentRect.x, parentRect.y) + glm::vec2(parentRect.z, parentRect.w) * fraction;
}

glm::vec2 RectTransform::AnchoredPosition() const {
    return glm::vec2(LocalPosition()) - AnchorReference(ParentRect());
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    const glm::vec2 p = AnchorReference(ParentRect()) + v;
    SetLocalPosition({p.x, p.y, LocalPosition().z});
}

glm::vec4 RectTransform::Rect() const {
    return RectFor(ParentRect(), anchorMin_, anchorMax_, pivot_, sizeDelta_);
}

glm::vec2 RectTransform::Size() const {
    const glm::vec4 r = Rect();
    return {r.z, r.w};
}

template <class F>
void RectTransform::Change(F&& change) {
    // Both values depend on the fields about to change, so they must be read before change() runs.
    const glm::vec2 anchored = AnchoredPosition();
    const glm::vec4 oldRect = Rect();
    change();
    SetAnchoredPosition(anchored);
    RefreshChildren(oldRect);
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    Change([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    Change([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Change([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(glm::vec2 v) {
    Change([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    Change([&] { sizeDelta_ = v; });
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    const glm::vec2 shift = v - OffsetMin();
    // Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5,
    // sizeDelta 100 and anchored position 0, going from -50 to -30 gives a shift of 20, sizeDelta
    // 80 and anchored position 10, so the upper offset stays 50.
    const glm::vec2 anchored = AnchoredPosition() + shift * (glm::vec2(1) - pivot_);
    Change([&] { sizeDelta_ -= shift; });
    // Change has just restored the old anchored position, so the new one has to be set after it.
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 shift = v - OffsetMax();
    // The mirror case: the lower-left corner stays, so the pivot moves by its own fraction of the
    // shift.
    const glm::vec2 anchored = AnchoredPosition() + shift * pivot_;
    Change([&] { sizeDelta_ += shift; });
    SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const glm::vec4 parent = ParentRect();
    glm::vec2 delta = sizeDelta_;
    // The part of the size that the anchors already give: in a parent 400 wide, anchors 0.25 to
    // 0.75 span 200, so a size of 150 needs a delta of -50.
    const float span = (axis == 0 ? parent.z : parent.w) * (anchorMax_[axis] - anchorMin_[axis]);
    delta[axis] = size - span;
    SetSizeDelta(delta);
}

void RectTransform::RefreshChildren(glm::vec4 oldRect) {
    const glm::vec4 newRect = Rect();
    laidOut_ = newRect;
    // An unchanged rectangle ends the walk, since nothing below it depends on anything else that
    // changed.
    if (newRect == oldRect) return;
    for (Transform* t : Children()) {
        auto* child = As<RectTransform>(t);
        if (!child) continue;
        // Measured against the old rectangle, because AnchoredPosition() would already use the new
        // one. A child at x = 40, anchored to the right edge of a parent from -50 to 50, is at -10
        // from it; when that edge moves to 100 the child goes to 90.
        const glm::vec2 anchored =
            glm::vec2(child->LocalPosition()) - child->AnchorReference(oldRect);
        const glm::vec2 p = child->AnchorReference(newRect) + anchored;
        child->SetLocalPosition({p.x, p.y, child->LocalPosition().z});
        // Its own children were laid out in the rectangle it had then.
        child->RefreshChildren(child->laidOut_);
    }
}

void RectTransform::WorldCorners(glm::vec3 out[4]) const {
    const glm::vec4 r = Rect();
    out[0] = TransformPoint({r.x, r.y, 0});
    out[1] = TransformPoint({r.x, r.y + r.w, 0});
    out[2] = TransformPoint({r.x + r.z, r.y + r.w, 0});
    out[3] = TransformPoint({r.x + r.z, r.y, 0});
}

RectTransform* RectOf(const SceneObject& object) {
    return As<RectTransform>(&object.GetTransform());
}

SceneObject& CreateUiObject(std::string name, Transform* parent) {
    return SceneObject::Create(std::move(name), parent, &TypeOf<RectTransform>());
}

}  // namespace engine::ui
