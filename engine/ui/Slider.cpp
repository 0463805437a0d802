/*
 * Keeps a number within a range, shows it through the anchors of a fill and a handle, and lets the
 * pointer set it. A press or drag goes to FollowPointer, which turns the position into a fraction
 * of the track and passes it through SetNormalizedValue to SetValue. There the value is limited,
 * the visuals refreshed and the listeners called, in that order.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

VOXA_DEFINE_COMPONENT(Slider)

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChangedCalls", &Slider::onValueChangedCalls);
}

void Slider::OnFieldsLoaded() {
    // Assigned directly rather than through SetValue, so that loading raises no event.
    value = Clamp(value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // Sorted because std::clamp needs the lower bound first, and minValue may be the larger one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v, bool notify) {
    const float clamped = Clamp(v);
    const bool changed = clamped != value;
    value = clamped;
    // Runs even when the value is unchanged, because a new bound moves it: 5 in 0 to 10 stands at
    // 0.5, but at 0.25 once maxValue is 20, and no event is raised for that.
    UpdateVisuals();
    if (!changed || !notify) return;
    InvokeAll(onValueChangedCalls, "onValueChanged");
    onValueChanged.Invoke(value);
}

void Slider::SetMinValue(float v) {
    minValue = v;
    SetValue(value);
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    SetValue(value);
}

float Slider::NormalizedValue() const {
    // Equal bounds would divide by zero. Descending bounds work: 4 between minValue 10 and
    // maxValue 0 gives -6 / -10 = 0.6.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom ? 1
                                                                                               : 0;
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // The cross axis stays stretched from 0 to 1. At 0.25 from right to left, the fill covers
        // 0.75 to 1 and both handle anchors sit at 0.75.
        glm::vec2 min{0.0f}, max{1.0f};
        if (reversed)
            min[axis] = 1.0f - t;
        else
            max[axis] = t;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 min{0.0f}, max{1.0f};
        min[axis] = max[axis] = reversed ? 1.0f - t : t;
        handle->SetAnchors(min, max);
    }
}

void Slider::FollowPointer(glm::vec2 pixels) {
    // Along the area that the handle (or the fill) moves in, else along the slider itself.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.Get()) area = dynamic_cast<RectTransform*>(h->Parent());
    if (!area)
        if (RectTransform* f = fillRect.Get()) area = dynamic_cast<RectTransform*>(f->Parent());
    if (!area) area = RectOf(Owner());
    glm::vec2 local;
    if (!area || !ScreenToLocal(*area, pixels, local)) return;
    const glm::vec4 r = area->Rect();
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const float span = vertical ? r.w : r.z;
    if (span <= 0.0f) return;
    // In an area starting at x = -100 and 200 wide, local x 50 gives 150 / 200 = 0.75, or 0.25
    // from right to left. SetNormalizedValue clamps positions past the ends.
    float t = vertical ? (local.y - r.y) / span : (local.x - r.x) / span;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (interactable) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (interactable) FollowPointer(e.position);
}

}  // namespace engine::ui
