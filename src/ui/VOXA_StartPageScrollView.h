/*
 * Declares a scroll view that changes its base class only in the pages SetPageInfo fills in.
 */
#pragma once

#include "ui/VOXA_ScrollViewManager.h"

// The start page's two horizontal pages.
class VOXA_StartPageScrollView : public VOXA_ScrollViewManager {
    VOXA_COMPONENT(VOXA_StartPageScrollView, VOXA_ScrollViewManager)

public:
    static void Describe(engine::TypeBuilder<VOXA_StartPageScrollView>& type);

    void SetPageInfo() override;
};
