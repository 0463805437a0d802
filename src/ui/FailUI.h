#pragma once

#include "engine/core/Component.h"

// The fail screen of a Level or Infinite run: score and best score.
class FailUI : public engine::Component {
    VOXA_COMPONENT(FailUI, engine::Component)

public:
    static void Describe(engine::TypeBuilder<FailUI>& type);

    // The rank screen hides the close button while it is open over this screen.
    void EnableCloseBtn(bool isEnable);
};
