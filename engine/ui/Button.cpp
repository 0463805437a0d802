/*
 * Turns a pointer click or a direct Click() into the button's notifications, the calls bound in
 * data first, then the listeners added in code.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentDefinition.h"

namespace engine::ui {

VOXA_DEFINE_COMPONENT(Button)

void Button::Describe(TypeBuilder<Button>& t) {
    t.Field("onClickCalls", &Button::onClickCalls);
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    InvokeAll(onClickCalls, "onClick");
    onClick.Invoke();
}

}  // namespace engine::ui
