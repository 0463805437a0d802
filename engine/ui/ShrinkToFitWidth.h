#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Keeps a rectangle whole across its parent's width: when the parent is narrower than the
// rectangle plus `margin` on each side, the object is scaled down evenly until it fits, and back
// to its own size where there is room (a panel made for a common phone shown on a narrower one).
// It owns the object's scale in x and y.
//
// Data fields: margin.
class ShrinkToFitWidth : public Component {
    VOXA_COMPONENT(ShrinkToFitWidth, Component)

public:
    static void Describe(TypeBuilder<ShrinkToFitWidth>& t);
    void OnEnable() override;
    void OnLateUpdate() override;

    float margin = 0.0f;

    // The scale that fits a rectangle `width` wide into `room` less the margins; at most 1.
    static float ScaleFor(float width, float room, float margin);

private:
    void Fit();
};

}  // namespace engine::ui
