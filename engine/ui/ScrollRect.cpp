/*
 * Scrolls a content rectangle behind a viewport by changing the content's local position. Drag
 * events place the content relative to where the drag began, while OnLateUpdate measures the speed
 * of the drag and, after release, applies inertia, the elastic return or clamping. Edges are
 * compared in the viewport's local space. Moves end in NotifyIfMoved, which compares with the last
 * reported position, so several callers can use it without repeating an event.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

VOXA_DEFINE_COMPONENT(ScrollRect)
namespace {

// How far content dragged `over` units past its edge follows: less and less the further it goes.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result keeps the sign of over and approaches viewSize without reaching it: 100 units
    // past the edge of a view 100 long gives about 35.5.
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize *
           (over < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards `target` (velocity kept in `velocity`).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A rational approximation of e^-x. It stays between 0 and 1 however long the frame, so a slow
    // frame cannot make the spring blow up.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    return target + (change + temp) * exp;
}

}  // namespace

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("onValueChangedCalls", &ScrollRect::onValueChangedCalls);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return RectOf(Owner());
}

bool ScrollRect::Ready() const {
    // The bounds, offset and move helpers dereference both without checking, so entry points must
    // test this first.
    return content.Get() && View();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const glm::vec4 r = View()->Rect();
    return {{r.x, r.y}, {r.x + r.z, r.y + r.w}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* view = View();
    glm::vec3 corners[4];
    c->WorldCorners(corners);
    // Starts inside out, so the first corner sets both ends.
    Bounds b{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec3& corner : corners) {
        const glm::vec2 p(view->InverseTransformPoint(corner));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    const Bounds v = ViewBounds();
    // Content smaller than the view is treated as filling it, with the spare room split by the
    // pivot. For a view of 100, content of 60 and a pivot at the top, all 40 go below, so the
    // content rests against the top edge.
    const glm::vec2 excess = v.Size() - b.Size();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] <= 0.0f) continue;
        b.min[axis] -= excess[axis] * c->Pivot()[axis];
        b.max[axis] += excess[axis] * (1.0f - c->Pivot()[axis]);
    }
    return b;
}

glm::vec2 ScrollRect::Offset(glm::vec2 delta) const {
    glm::vec2 offset{0.0f};
    if (movementType == MovementType::Unrestricted) return offset;
    const Bounds v = ViewBounds();
    Bounds c = ContentBounds();
    // Tests the content as if already moved by delta; the result is the extra move that closes any
    // gap at an edge. For a view from 0 to 100 and content from 10 to 210 it is -10.
    c.min += delta;
    c.max += delta;
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        if (c.min[axis] > v.min[axis])
            offset[axis] = v.min[axis] - c.min[axis];
        else if (c.max[axis] < v.max[axis])
            offset[axis] = v.max[axis] - c.max[axis];
    }
    return offset;
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    if (!Ready()) return glm::vec2(0.0f);
    const Bounds v = ViewBounds();
    const Bounds c = ContentBounds();
    glm::vec2 n{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        // The length that does not fit in the view. For a view from 0 to 100 and content from -50
        // to 250 it is 200, and the position is 50 / 200 = 0.25. With nothing hidden the division
        // is avoided and the result is 0 or 1.
        const float hidden = c.Size()[axis] - v.Size()[axis];
        if (hidden <= 0.001f)
            n[axis] = v.min[axis] > c.min[axis] + 0.001f ? 1.0f : 0.0f;
        else
            n[axis] = (v.min[axis] - c.min[axis]) / hidden;
    }
    return n;
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    if (!Ready()) return;
    const Bounds v = ViewBounds();
    const Bounds c = ContentBounds();
    const float hidden = c.Size()[axis] - v.Size()[axis];
    // The inverse of NormalizedPosition; value is not clamped, so one outside 0 to 1 puts the
    // content past an edge.
    const float wantedMin = v.min[axis] - value * hidden;
    const float delta = wantedMin - c.min[axis];
    if (std::abs(delta) < 0.0001f) return;
    glm::vec3 p = content->LocalPosition();
    p[axis] += delta;
    content->SetLocalPosition(p);
    // Otherwise inertia would carry the content away from the position just set.
    velocity_[axis] = 0.0f;
    NotifyIfMoved();
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    // Each axis notifies on its own, so moving both can call listeners twice, the first time with
    // the old y.
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}

void ScrollRect::MoveContent(glm::vec2 position) {
    RectTransform* c = content.Get();
    glm::vec3 p = c->LocalPosition();
    // A disabled axis keeps its position here, whereas SetNormalizedAxis moves either axis.
    if (horizontal) p.x = position.x;
    if (vertical) p.y = position.y;
    if (p != c->LocalPosition()) c->SetLocalPosition(p);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!Ready()) return;
    glm::vec2 local;
    if (!ScreenToLocal(*View(), e.position, local)) return;
    dragging_ = true;
    velocity_ = glm::vec2(0.0f);
    // Taken in the viewport's space, which stays put while the content moves under the pointer.
    pointerStart_ = local;
    contentStart_ = glm::vec2(content->LocalPosition());
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !Ready()) return;
    glm::vec2 local;
    if (!ScreenToLocal(*View(), e.position, local)) return;
    // Computed from the start of the drag rather than added up per event, so clamping and rubber
    // banding do not build up an error.
    glm::vec2 position = contentStart_ + (local - pointerStart_);
    const glm::vec2 current(content->LocalPosition());
    const glm::vec2 offset = Offset(position - current);
    // This brings the content exactly to the edge; an elastic view then lets it out again by the
    // damped distance, as offset has the opposite sign to the overshoot.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const glm::vec2 viewSize = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    MoveContent(position);
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    // The velocity is kept, so OnLateUpdate can carry the content on after release.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnLateUpdate() {
    if (!Ready()) return;
    Engine* engine = GetEngine();
    // Scrolling goes on while the game is paused.
    const float dt = engine ? static_cast<float>(engine->GetTime().unscaledDeltaTime) : 0.0f;
    // Also protects the division by dt below.
    if (dt <= 0.0f) return;
    const glm::vec2 offset = Offset(glm::vec2(0.0f));
    glm::vec2 position(content->LocalPosition());
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                // The spring starts with the speed left from the throw, so content flung past an
                // edge slows down and returns without a jump.
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                            elasticity, dt);
                velocity_[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of the frame rate: a rate of
                // 0.1 leaves a tenth of the speed after one second at 30 or 60 frames.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                // The decay alone only approaches zero, so slow movement is cut off here.
                if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped)
            position += Offset(position - glm::vec2(content->LocalPosition()));
        MoveContent(position);
    }
    if (dragging_ && inertia) {
        const glm::vec2 now(content->LocalPosition());
        const glm::vec2 measured = (now - previous_) / dt;
        // Blends in the measured speed gradually, 20% for a frame of 0.02 s, so one uneven frame
        // does not decide the throw. The cap stops frames over 0.1 s from overshooting.
        velocity_ = glm::mix(velocity_, measured, std::min(1.0f, dt * 10.0f));
    }
    // Recorded when idle too, so the first frame of a drag measures from the latest position.
    previous_ = glm::vec2(content->LocalPosition());
    // Also catches content that was moved or resized by other code.
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    const glm::vec2 n = NormalizedPosition();
    if (n == lastNormalized_) return;
    // A last value of (-1, -1) stands for not measured yet: the position is recorded without an
    // event.
    const bool first = lastNormalized_ == glm::vec2(-1.0f);
    // Stored before the listeners run, so one that causes another check at the same position does
    // not start an endless loop.
    lastNormalized_ = n;
    if (first) return;
    InvokeAll(onValueChangedCalls, "onValueChanged");
    onValueChanged.Invoke(n);
}

}  // namespace engine::ui
