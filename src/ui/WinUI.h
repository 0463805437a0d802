#pragma once

#include "engine/core/Component.h"

// The win screen: a won level's picture, or the story's result.
class WinUI : public engine::Component {
    VOXA_COMPONENT(WinUI, engine::Component)

public:
    static void Describe(engine::TypeBuilder<WinUI>& type);

    // Set when the rating offer has been answered; the next level waits for it.
    bool IsCommentTipClosed = false;

    // Shows or hides the rating offer.
    void EnableCommentTip(bool isEnable);
};
