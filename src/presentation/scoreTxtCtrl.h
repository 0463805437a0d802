#pragma once

#include "engine/core/Component.h"

// A floating score text: it grows from nothing and rises along its own up axis, then switches
// itself off half a second (game time) after it appeared, so a paused game freezes it. Switched
// on again, it shows anew (the ball uses its texts again).
class scoreTxtCtrl : public engine::Component {
    VOXA_COMPONENT(scoreTxtCtrl, engine::Component)

public:
    static void Describe(engine::TypeBuilder<scoreTxtCtrl>& type);
    static constexpr float kLifeSec = 0.5f;

    float speed = 650.0f;     // rise, units per second
    float scaleSpeed = 3.0f;  // scale growth per second
    float total = 0.0f;       // seconds since the text appeared

    void OnEnable() override;
    void OnUpdate() override;

private:
    engine::Sequence HideAfterLife();
};
