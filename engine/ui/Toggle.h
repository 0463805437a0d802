#pragma once

#include <vector>

#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class ToggleGroup;

// A switch: a click flips isOn; `graphic` (the check mark) is shown exactly when it is on.
// onValueChanged hears every change of the value, from a click or from SetIsOn. In a group,
// switching one on switches the others off, and the one that is on cannot be clicked off unless
// the group allows it.
//
// Data fields: Selectable's, isOn, graphic, group, onValueChangedCalls.
class Toggle : public Selectable, public IPointerClickHandler {
    VOXA_COMPONENT(Toggle, Selectable)

public:
    static void Describe(TypeBuilder<Toggle>& t);
    void OnFieldsLoaded() override;
    void OnEnable() override;

    bool isOn = false;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;
    std::vector<PersistentCall> onValueChangedCalls;

    bool IsOn() const { return isOn; }
    // Sets the value; listeners hear it when it changes and `notify` is true.
    void SetIsOn(bool value, bool notify = true);

    void OnPointerClick(const PointerEventData& e) override;

private:
    void ShowGraphic();
};

// Keeps at most one of its toggles on.
//
// Data fields: allowSwitchOff.
class ToggleGroup : public Component {
    VOXA_COMPONENT(ToggleGroup, Component)

public:
    static void Describe(TypeBuilder<ToggleGroup>& t);
    bool allowSwitchOff = false;
};

}  // namespace engine::ui
