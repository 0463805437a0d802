#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
}

// The help page: how to play, in pictures and words. Its close button takes it away again, back
// to the menu beneath.
class HelpUI : public engine::Component {
    VOXA_COMPONENT(HelpUI, engine::Component)

public:
    static void Describe(engine::TypeBuilder<HelpUI>& type);

    void OnCreate() override;

    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::ui::Button> okBtn;  // "知道了" under the page

    void Close();
};
