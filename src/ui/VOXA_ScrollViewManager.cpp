/*
 * Runs the paging on one flag: while isDrag is true, OnUpdate leaves the view alone; OnEndDrag
 * clears it and sets a target, and OnUpdate then eases the normalized position towards that
 * target. The page lists come from an override of SetPageInfo, and isHor chooses which list,
 * target and axis are used.
 */
#include "ui/VOXA_ScrollViewManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"

VOXA_DEFINE_COMPONENT(VOXA_ScrollViewManager)

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void VOXA_ScrollViewManager::Describe(engine::TypeBuilder<VOXA_ScrollViewManager>& type) {
    type.Field("smooting", &VOXA_ScrollViewManager::smooting)
        .Field("toLeft", &VOXA_ScrollViewManager::toLeft)
        .Field("toRight", &VOXA_ScrollViewManager::toRight);
}

void VOXA_ScrollViewManager::OnStart() {
    // Runs before rect and the arrows are looked up, so an override cannot count on them here;
    // MoveContentPosAtStart comes last and finds them set if they exist.
    SetPageInfo();
    // Starts as if dragged, so the view keeps its opening position until the first release instead
    // of gliding to the initial target of 0.
    isDrag = true;
    rect = Owner().GetComponent<engine::ui::ScrollRect>();
    if (!rect) spdlog::error("{}: a paged scroll view needs a scroll view", Owner().Name());
    if (!toLeft) toLeft = FindArrow("toLeft");
    if (!toRight) toRight = FindArrow("toRight");
    MoveContentPosAtStart();
}

// The arrows stand beside the view in its layout; hidden ones are found too, which a search of
// the whole scene for active objects would miss.
engine::SceneObject* VOXA_ScrollViewManager::FindArrow(const char* name) const {
    // Climbs from the view itself to the root, so the match nearest to the view wins.
    for (const engine::Transform* at = &GetTransform(); at; at = at->Parent())
        if (engine::Transform* found = at->FindChild(name)) return &found->Owner();
    return engine::SceneObject::Find(name);
}

void VOXA_ScrollViewManager::OnUpdate() {
    engine::ui::ScrollRect* view = rect.Get();
    if (isDrag || !view) return;
    // Long frames must not carry the view past its page.
    const float step =
        std::min(1.0f, static_cast<float>(GetEngine()->GetTime().deltaTime) * smooting);
    // Each frame covers a share of the gap that is left, so the glide slows as it nears the page:
    // with a deltaTime of 0.05 and smooting 4 the step is 0.2, and a view at 0 bound for 1 moves
    // to 0.2, then to 0.36.
    if (isHor) {
        const float now = view->HorizontalNormalizedPosition();
        view->SetHorizontalNormalizedPosition(now + (targethorizontal - now) * step);
    } else {
        const float now = view->VerticalNormalizedPosition();
        view->SetVerticalNormalizedPosition(now + (targetvertical - now) * step);
    }
}

void VOXA_ScrollViewManager::OnBeginDrag(const engine::ui::PointerEventData&) {
    isDrag = true;
    Show(toLeft, false);
    Show(toRight, false);
}

void VOXA_ScrollViewManager::OnEndDrag(const engine::ui::PointerEventData&) {
    isDrag = false;
    engine::ui::ScrollRect* view = rect.Get();
    if (!view) return;
    // The view glides to its page from here, not on by its own momentum.
    view->StopMovement();
    const std::vector<float>& pages = isHor ? pageListHori : pageListVert;
    const float now =
        isHor ? view->HorizontalNormalizedPosition() : view->VerticalNormalizedPosition();
    const std::optional<std::size_t> page = NearestPage(pages, now);
    // Both hints stay hidden in this case.
    if (!page) {
        // Without pages the view stays where it was let go.
        (isHor ? targethorizontal : targetvertical) = now;
        return;
    }
    (isHor ? targethorizontal : targetvertical) = pages[*page];
    Show(toLeft, *page != 0);
    Show(toRight, *page == 0);
}

std::optional<std::size_t> VOXA_ScrollViewManager::NearestPage(const std::vector<float>& pages,
                                                               float position) {
    std::optional<std::size_t> best;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const float distance = std::abs(pages[i] - position);
        // The strict comparison keeps the earlier page on a tie: for pages 0, 0.5 and 1 and
        // position 0.25, pages 0 and 1 are both 0.25 away and index 0 stays.
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
