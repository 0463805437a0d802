#pragma once

#include <vector>

#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between minValue and maxValue (always kept inside them; whole numbers only when
// wholeNumbers), shown by the fill rectangle stretching from the start to the value and the
// handle rectangle standing at the value. Pressing or dragging on the slider moves the value to
// the pointer. onValueChanged hears every change, from the pointer or from SetValue.
//
// Data fields: Selectable's, minValue, maxValue, value, wholeNumbers, direction, fillRect,
// handleRect, onValueChangedCalls.
class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
    VOXA_COMPONENT(Slider, Selectable)

public:
    static void Describe(TypeBuilder<Slider>& t);
    void OnFieldsLoaded() override;
    void OnEnable() override;

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;
    std::vector<PersistentCall> onValueChangedCalls;

    float Value() const { return value; }
    void SetValue(float v, bool notify = true);
    void SetMinValue(float v);
    void SetMaxValue(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override {}
    void OnDrag(const PointerEventData& e) override;

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void FollowPointer(glm::vec2 pixels);
};

}  // namespace engine::ui
