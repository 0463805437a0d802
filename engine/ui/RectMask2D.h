#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Clips the graphics below its object to its rectangle (the viewport of a scroll view): they are
// drawn and hit by the pointer only inside it.
class RectMask2D : public Component {
    VOXA_COMPONENT(RectMask2D, Component)
};

}  // namespace engine::ui
