#pragma once

#include <vector>

#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// Sends onClick when a press on it is released on it without having become a drag, while it is
// interactable. Listeners are added in code; onClickCalls are bound in the data file.
//
// Data fields: Selectable's, onClickCalls.
class Button : public Selectable, public IPointerClickHandler {
    VOXA_COMPONENT(Button, Selectable)

public:
    static void Describe(TypeBuilder<Button>& t);
    Button() { pressedScale = 0.95f; }

    UiEvent<> onClick;
    std::vector<PersistentCall> onClickCalls;

    void OnPointerClick(const PointerEventData& e) override;
    // A click as if the player made it (keyboard, tests); ignored when not interactable.
    void Click();
};

}  // namespace engine::ui
