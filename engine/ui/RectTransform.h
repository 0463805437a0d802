#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/FieldCodecFwd.h"
#include "engine/core/Transform.h"

namespace engine::ui {

class RectTransform;

// The anchored position as a data field: read from data, and taken live from the source when a
// tree is cloned, so that a copy keeps its place relative to the anchors of its new parent.
// A rectangle from data that names no anchored position sits at (0, 0) from its anchors.
struct AnchoredPositionField {
    RectTransform* owner = nullptr;
    bool pending = true;
    glm::vec2 value{0.0f};
};

// A rectangle in its parent's rectangle, in canvas units. The anchors are fractions of the
// parent's rectangle (min at the lower left); the pivot is a fraction of this rectangle and is
// the point that the local position places. The anchored position is the pivot's offset from
// the anchor reference point; sizeDelta is what the rectangle adds to the span between the
// anchors. As with any transform the local position is what is stored: moving it (by code or a
// tween) moves the anchored position with it, and a parent that changes size moves its children
// so that their anchored positions stay.
//
// Data fields (under "rectTransform"): the Transform's fields and anchorMin, anchorMax, pivot,
// anchoredPosition (default (0, 0): it places x and y, the local position keeps only z),
// sizeDelta.
class RectTransform : public Transform {
    VOXA_COMPONENT(RectTransform, Transform)

public:
    static void Describe(TypeBuilder<RectTransform>& t);
    void OnFieldsLoaded() override;

    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);

    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 v);
    // Lower-left and upper-right corners relative to the anchors.
    glm::vec2 OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
    glm::vec2 OffsetMax() const {
        return AnchoredPosition() + sizeDelta_ * (glm::vec2(1) - pivot_);
    }
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);

    // The rectangle in its own local space (x, y of the lower-left corner, width, height).
    glm::vec4 Rect() const;
    glm::vec2 Size() const;
    // Sets the size along one axis (0: x, 1: y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The parent's rectangle, or an empty one at the origin for a rectangle without a
    // rectangular parent.
    glm::vec4 ParentRect() const;
    // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void WorldCorners(glm::vec3 out[4]) const;

    // Lays the children out again after this rectangle's size or pivot changed.
    void RefreshChildren(glm::vec4 oldRect);

private:
    glm::vec2 AnchorReference(const glm::vec4& parentRect) const;
    // Changes a field that moves this rectangle within its parent while keeping its anchored
    // position, then lays its children out again.
    template <class F>
    void Change(F&& change);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    AnchoredPositionField anchoredField_{this};
    // The rectangle the children were last laid out in: fields written straight from data (a
    // template's copy given other anchors or size) lay them out again from it.
    glm::vec4 laidOut_{-50.0f, -50.0f, 100.0f, 100.0f};
};

// The rectangle of an object, or null when it has a plain transform.
RectTransform* RectOf(const SceneObject& object);

// Makes a UI object (with a RectTransform) under `parent`.
SceneObject& CreateUiObject(std::string name, Transform* parent);

}  // namespace engine::ui

namespace engine {

template <>
struct FieldCodec<ui::AnchoredPositionField> {
    static bool Read(const nlohmann::json& j, ui::AnchoredPositionField& out, FieldReadContext& ctx,
                     std::string& error);
    static nlohmann::json Write(const ui::AnchoredPositionField& v);
    static void Copy(ui::AnchoredPositionField& dst, const ui::AnchoredPositionField& src,
                     const CloneMap&);
};

}  // namespace engine
