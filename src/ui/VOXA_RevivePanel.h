#pragma once

#include "engine/core/Component.h"

// The revive offer's panel: a ten-second count-down in real time.
class VOXA_RevivePanel : public engine::Component {
    VOXA_COMPONENT(VOXA_RevivePanel, engine::Component)

public:
    static void Describe(engine::TypeBuilder<VOXA_RevivePanel>& type);

    // Real seconds left on the count-down, shared with the level HUD, which reads it every frame.
    static float time;
};
