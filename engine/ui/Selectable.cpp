/*
 * Turns presses and the interactable flag into a tint on the target graphic and a scale on the
 * object. The handlers and SetInteractable change the flags and leave the look to RefreshState,
 * which works it out afresh. Disabling the component or calling SetInteractable(false) also ends a
 * press, so the shrink is undone without waiting for a pointer-up.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

VOXA_DEFINE_COMPONENT(Selectable)

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("pressedScale", &Selectable::pressedScale);
}

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return Owner().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    RefreshState();
}

void Selectable::OnDisable() {
    pressed_ = false;
    RefreshState();
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!interactable) pressed_ = false;
    RefreshState();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!interactable) return;
    pressed_ = true;
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    RefreshState();
}

void Selectable::RefreshState() {
    if (Graphic* g = Target())
        g->SetTint(!interactable ? disabledColor : pressed_ ? pressedColor : normalColor);
    // The press feedback scales about the pivot and puts the scale back exactly.
    const bool wantScaled = pressed_ && IsActiveAndEnabled() && pressedScale != 1.0f;
    // scaled_ says whether the factor is already in the transform, so refreshing twice during one
    // press does not shrink the object twice: at 0.95, the press multiplies by 0.95 once and the
    // release by 1 / 0.95.
    if (wantScaled == scaled_) return;
    Transform& t = GetTransform();
    const float f = wantScaled ? pressedScale : 1.0f / pressedScale;
    t.SetLocalScale(t.LocalScale() * f);
    scaled_ = wantScaled;
}

}  // namespace engine::ui
