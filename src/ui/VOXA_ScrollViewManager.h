#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class ScrollRect;
}

// A scroll view that settles on pages. While the player drags, the view follows the finger;
// released, it glides to the page nearest to where it was let go (the earlier page on a tie)
// and shows the arrow hint that points back: "toLeft" on any page but the first, "toRight" on
// the first. Pages are normalized positions of the view, given by SetPageInfo.
class VOXA_ScrollViewManager : public engine::Component,
                               public engine::ui::IBeginDragHandler,
                               public engine::ui::IEndDragHandler {
    VOXA_COMPONENT(VOXA_ScrollViewManager, engine::Component)

public:
    static void Describe(engine::TypeBuilder<VOXA_ScrollViewManager>& type);

    void OnStart() override;
    void OnUpdate() override;

    void OnBeginDrag(const engine::ui::PointerEventData& e) override;
    void OnEndDrag(const engine::ui::PointerEventData& e) override;

    virtual void MoveContentPosAtStart() {}
    virtual void MoveContentPosWithLeftBtn() {}
    virtual void MoveContentPosWithRigthBtn() {}
    virtual void SetPageInfo() {}

    // The index of the page nearest to `position` (the earlier one on equal distance); nothing
    // when there are no pages.
    static std::optional<std::size_t> NearestPage(const std::vector<float>& pages, float position);

    engine::Ref<engine::ui::ScrollRect> rect;
    std::vector<float> pageListHori;
    std::vector<float> pageListVert;
    float smooting = 4.0f;
    float targethorizontal = 0.0f;
    float targetvertical = 0.0f;
    bool isHor = true;
    bool isDrag = true;
    engine::Ref<engine::SceneObject> toLeft;
    engine::Ref<engine::SceneObject> toRight;

private:
    engine::SceneObject* FindArrow(const char* name) const;
};
