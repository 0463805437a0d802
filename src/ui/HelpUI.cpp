/*
 * Wires both buttons of the page to the same Close, which deactivates the scene object that owns
 * the component.
 */
#include "ui/HelpUI.h"

#include <spdlog/spdlog.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

VOXA_DEFINE_COMPONENT(HelpUI)

void HelpUI::Describe(engine::TypeBuilder<HelpUI>& t) {
    t.Field("closeBtn", &HelpUI::closeBtn)
        .Field("okBtn", &HelpUI::okBtn)
        .Method("Close", &HelpUI::Close);
}

void HelpUI::OnCreate() {
    // The listeners hold a Ref and test it, so a click after the page is gone does nothing.
    engine::Ref<HelpUI> self(this);
    for (const engine::Ref<engine::ui::Button>* button : {&closeBtn, &okBtn}) {
        if (!*button) {
            spdlog::error("HelpUI: a close button is not set on the layout");
            continue;
        }
        (*button)->onClick.AddListener([self] {
            if (self) self->Close();
        });
    }
}

void HelpUI::Close() {
    Owner().SetActive(false);
}
