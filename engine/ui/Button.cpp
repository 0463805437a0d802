#include "engine/ui/Button.h"

namespace engine::ui {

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
