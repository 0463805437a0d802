#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class RectTransform;
}

// A row of elements the player swipes through: the arrow hints hide while a finger drags and
// come back when it lifts.
class SwitchUI : public engine::Component,
                 public engine::ui::IBeginDragHandler,
                 public engine::ui::IEndDragHandler {
    VOXA_COMPONENT(SwitchUI, engine::Component)

public:
    static void Describe(engine::TypeBuilder<SwitchUI>& type);

    void OnBeginDrag(const engine::ui::PointerEventData& e) override;
    void OnEndDrag(const engine::ui::PointerEventData& e) override;
    // The elements stay where the layout puts them.
    void LerpEleToCenter(glm::vec2 position) {}

    std::vector<engine::Ref<engine::ui::RectTransform>> elems;
    engine::Ref<engine::ui::RectTransform> center;
    engine::Ref<engine::SceneObject> toRight;
    engine::Ref<engine::SceneObject> toLeft;
    bool dragging = false;

private:
    void ShowArrows(bool shown);
};
