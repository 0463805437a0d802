/*
 * Gives the scroll view two horizontal page stops, 0 and 1, and leaves the vertical list empty.
 */
#include "ui/VOXA_StartPageScrollView.h"

#include "engine/core/ComponentDefinition.h"

VOXA_DEFINE_COMPONENT(VOXA_StartPageScrollView)

void VOXA_StartPageScrollView::Describe(engine::TypeBuilder<VOXA_StartPageScrollView>&) {}

void VOXA_StartPageScrollView::SetPageInfo() {
    pageListHori = {0.0f, 1.0f};
    pageListVert.clear();
    isHor = true;
}
