/*
 * The two drag callbacks record the drag in a flag and pass the opposite value to ShowArrows,
 * which switches both hints as a pair.
 */
#include "ui/SwitchUI.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/ui/RectTransform.h"

VOXA_DEFINE_COMPONENT(SwitchUI)

void SwitchUI::Describe(engine::TypeBuilder<SwitchUI>& type) {
    type.Field("elems", &SwitchUI::elems)
        .Field("center", &SwitchUI::center)
        .Field("toRight", &SwitchUI::toRight)
        .Field("toLeft", &SwitchUI::toLeft);
}

void SwitchUI::OnBeginDrag(const engine::ui::PointerEventData&) {
    dragging = true;
    ShowArrows(false);
}

void SwitchUI::OnEndDrag(const engine::ui::PointerEventData&) {
    dragging = false;
    ShowArrows(true);
}

// Either hint may be left unset; the other is still switched.
void SwitchUI::ShowArrows(bool shown) {
    if (toRight) toRight->SetActive(shown);
    if (toLeft) toLeft->SetActive(shown);
}
