#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Graphic;

// A widget the player presses: it tints its target graphic (by default the graphic of its own
// object) with normalColor, pressedColor while held, disabledColor when not interactable, and
// shrinks its object to pressedScale while held (buttons: 0.95). A widget that is not interactable
// still hides what lies beneath it from the pointer, but does nothing.
//
// Data fields: interactable, targetGraphic, normalColor, pressedColor, disabledColor,
// pressedScale.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
    VOXA_COMPONENT(Selectable, Component)

public:
    static void Describe(TypeBuilder<Selectable>& t);
    void OnEnable() override;
    void OnDisable() override;

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 1.0f;

    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value);
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void RefreshState();
    Graphic* Target() const;

private:
    bool pressed_ = false;
    bool scaled_ = false;
};

}  // namespace engine::ui
