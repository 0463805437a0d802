/*
 * Runs an on/off control that enables its graphic while on and switches the rest of its group off
 * when it goes on. Clicks end in SetIsOn, which updates the state and graphic first, then the
 * group, and reports its own change last.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

VOXA_DEFINE_COMPONENT(Toggle)
VOXA_DEFINE_COMPONENT(ToggleGroup)

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .Field("onValueChangedCalls", &Toggle::onValueChangedCalls);
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void Toggle::OnFieldsLoaded() {
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::SetIsOn(bool value, bool notify) {
    if (value == isOn) {
        ShowGraphic();
        return;
    }
    isOn = value;
    ShowGraphic();
    if (isOn && group) {
        // The others of the group go off (and say so).
        Scene& scene = Owner().GetScene();
        // Collected before switching, because listeners run by SetIsOn may alter the scene during
        // the walk; a Ref that no longer resolves is skipped.
        std::vector<Ref<Toggle>> others;
        scene.ForEachObject([&](SceneObject& o) {
            for (Toggle* t : o.GetComponents<Toggle>())
                if (t != this && t->group == group && t->isOn) others.emplace_back(t);
        });
        for (const Ref<Toggle>& other : others)
            if (Toggle* t = other.Get()) t->SetIsOn(false, notify);
    }
    if (!notify) return;
    InvokeAll(onValueChangedCalls, "onValueChanged");
    onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!interactable || !IsActiveAndEnabled()) return;
    // Without allowSwitchOff, clicking the toggle that is on does nothing; it goes off when
    // another of its group goes on.
    if (isOn && group && !group->allowSwitchOff) return;
    SetIsOn(!isOn);
}

}  // namespace engine::ui
