#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// A view that the player drags its content through. The content follows the pointer along the
// enabled directions; released, it glides on (inertia, slowing by decelerationRate per second)
// and, when dragged past its edges, springs back (elasticity: the time it takes) or is held
// inside them (Clamped). The normalized position is 0 at the left and bottom ends of the content,
// 1 at the right and top ends. The begin-drag and end-drag events reach every component of the
// scroll view's object that implements IBeginDragHandler or IEndDragHandler.
//
// Data fields: content, viewport (default: the scroll view's own rectangle), horizontal,
// vertical, movementType, elasticity, inertia, decelerationRate, onValueChangedCalls.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    VOXA_COMPONENT(ScrollRect, Component)

public:
    static void Describe(TypeBuilder<ScrollRect>& t);
    void OnLateUpdate() override;
    void OnDisable() override;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UiEvent<glm::vec2> onValueChanged;
    std::vector<PersistentCall> onValueChangedCalls;

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }
    glm::vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    struct Bounds {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 Size() const { return max - min; }
    };
    RectTransform* View() const;
    bool Ready() const;
    Bounds ViewBounds() const;
    // The content's bounds in the view's space, grown to the view's size when smaller.
    Bounds ContentBounds() const;
    // How far the content must move to be back inside its limits after moving by `delta`.
    glm::vec2 Offset(glm::vec2 delta) const;
    void SetNormalizedAxis(int axis, float v);
    void MoveContent(glm::vec2 localPosition);
    void NotifyIfMoved();

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 velocity_{0.0f};
    glm::vec2 previous_{0.0f};
    glm::vec2 lastNormalized_{-1.0f};
};

}  // namespace engine::ui
