#pragma once

#include "engine/core/Component.h"

// The daily sign-in panel.
class SignInUI : public engine::Component {
    VOXA_COMPONENT(SignInUI, engine::Component)

public:
    static void Describe(engine::TypeBuilder<SignInUI>& type);

    // Set when the panel popped up by itself at the menu's start: closing it then leads on to
    // the turntable.
    bool isOpenRoundUI = false;

    // The menu has just shown the panel: keep it open only if today's sign-in is still to do.
    void CheckAutoPopOut();
};
